#pragma once
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The display settings of the question pages in config.ini, shared by the
// practice window, the exam guide and the settings page. Missing, empty or
// unreadable values read as the defaults, so a hand-edited file never stops a
// page from showing.
namespace displaysettings {

// [NorConfig] fontSizeZF as a whole number; "14" otherwise.
QString fontSize();
// [NorConfig] fontZF; "宋体" when missing or empty.
QString font();
// [bjColorModel] color; "#F1FDF1" when missing, "#FDFDFD" when empty.
QString colour();

// The items of every font-size box.
QStringList fontSizes();

// Selects the first item with exactly this text; the selection stays when there is none.
void selectText(QComboBox *box, const QString &text);

} // namespace displaysettings
