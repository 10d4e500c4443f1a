// The statement form's controls, built in code and named like the system's.
#include "treportform.h"

#include "borderpresets.h"
#include "inertcontrol.h"
#include "spreadsheetview.h"
#include "tmypainter.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// An alignment picture: four lines set left, centred or right.
QIcon alignmentIcon(int align)
{
    // A transparent 16×16 picture with four lines at y 3, 6, 9 and 12, with lengths 12, 8, 12 and
    // 8.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    const int lengths[] = {12, 8, 12, 8};
    for (int i = 0; i < 4; ++i) {
        const int length = lengths[i];
        // Example for the 8-pixel lines: align 0 starts them at x 2, align 1 at x 4 and any other
        // value at x 6, so right-set lines all end at x 14.
        const int left = align == 0 ? 2 : align == 1 ? (16 - length) / 2 : 14 - length;
        painter.drawLine(left, 3 + 3 * i, left + length, 3 + 3 * i);
    }
    return QIcon(pixmap);
}

// A border preset's picture: a grey cell grid with the preset's lines on it.
QIcon borderIcon(int index)
{
    const borderpresets::Preset &preset = borderpresets::preset(index);
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // Dotted grey outline and middle lines: the empty 2×2 cell grid the preset is drawn over.
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
    painter.drawRect(2, 2, 15, 15);
    painter.drawLine(10, 2, 10, 17);
    painter.drawLine(2, 10, 17, 10);
    auto line = [&painter](int style, QPoint from, QPoint to) {
        // lsNone and lsDefault draw nothing, so those sides stay dotted grey.
        if (style == lsNone || style == lsDefault)
            return;
        // A thick line is 2 pixels wide; every other drawn style is 1 pixel wide.
        painter.setPen(QPen(Qt::black, style == lsThick ? 2 : 1));
        painter.drawLine(from, to);
        // A double line adds a second stroke 2 pixels to the left of a vertical line or above a
        // horizontal one. Example: the right edge at x 17 gets its second stroke at x 15.
        if (style == lsDouble)
            painter.drawLine(from + QPoint(from.x() == to.x() ? -2 : 0, from.y() == to.y() ? -2 : 0),
                             to + QPoint(from.x() == to.x() ? -2 : 0, from.y() == to.y() ? -2 : 0));
    };
    line(preset.left, {2, 2}, {2, 17});
    line(preset.top, {2, 2}, {17, 2});
    line(preset.right, {17, 2}, {17, 17});
    line(preset.bottom, {2, 17}, {17, 17});
    // The preset's inner setting draws both middle lines, the vertical one and the horizontal one.
    line(preset.inner, {10, 2}, {10, 17});
    line(preset.inner, {2, 10}, {17, 10});
    return QIcon(pixmap);
}

QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &text, const QString &hint,
                        bool checkable = false)
{
    // The button is parented to the bar and added to it in the order of the calls, so call order
    // sets button order.
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

QToolButton *styleButton(QToolBar *bar, const QString &name, const QString &letter, const QString &hint,
                         void (*shape)(QFont &))
{
    // Style buttons are always checkable, so their pressed state can show the cell's style.
    QToolButton *button = toolButton(bar, name, letter, hint, true);
    QFont font = button->font();
    // The letter is shown in the style it applies; example: "B" in bold.
    shape(font);
    button->setFont(font);
    return button;
}

QPushButton *inertButton(QWidget *parent, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    // autoDefault is off, so Enter in the dialog never presses this button.
    button->setAutoDefault(false);
    button->setFixedWidth(28);
    inertcontrol::inert(button);
    return button;
}

} // namespace

void TReportForm::buildForm()
{
    // This layout must be installed on the form before buildFormulaRow, which appends its row
    // through this->layout().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    // setMenuBar places the menu above everything else in the layout.
    layout->setMenuBar(MainMenu1);
    buildStandardBar();
    buildFormattingBar();
    auto *bars = new QHBoxLayout;
    bars->addWidget(Standard);
    bars->addWidget(Formatting);
    bars->addStretch();
    layout->addLayout(bars);
    // The formula row is added here, between the toolbars and the sheet, because buildFormulaRow
    // appends to the end of the layout.
    buildFormulaRow();
    cxSpreadSheet1 = new SpreadSheetView(this);
    cxSpreadSheet1->setObjectName(QStringLiteral("cxSpreadSheet1"));
    auto painter = std::make_unique<TMyPainter>();
    // A raw pointer is kept before ownership moves to the view, so applyPainterPoint can still
    // reach the painter.
    painter_ = painter.get();
    cxSpreadSheet1->setPainter(std::move(painter));
    // A stretch of 1 gives the sheet all spare height.
    layout->addWidget(cxSpreadSheet1, 1);
    buildStatusBar();
    layout->addWidget(StatusBar1);
}

void TReportForm::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    const QList<QPair<QString, QStringList>> menus = {
        {QStringLiteral("文件"), {QStringLiteral("新建"), QStringLiteral("打开"), QStringLiteral("关闭"),
                                  QStringLiteral("保存"), QStringLiteral("另存"), QStringLiteral("退出")}},
        {QStringLiteral("编辑"), {QStringLiteral("撤销"), QStringLiteral("恢复"), QStringLiteral("剪切"),
                                  QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("情况内容")}},
        {QStringLiteral("格式"), {QStringLiteral("粗体"), QStringLiteral("斜体"), QStringLiteral("下划线"),
                                  QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐"),
                                  QStringLiteral("合并单元格"), QStringLiteral("取消合并单元格"), QStringLiteral("行高"),
                                  QStringLiteral("列宽"), QStringLiteral("设置单元格")}},
        {QStringLiteral("插入"), {QStringLiteral("整行"), QStringLiteral("整列"), QStringLiteral("工作表"),
                                  QStringLiteral("活动单元格右移"), QStringLiteral("活动单元格下移")}},
        {QStringLiteral("删除"), {QStringLiteral("整行"), QStringLiteral("整列"), QStringLiteral("工作表"),
                                  QStringLiteral("活动单元格左移"), QStringLiteral("活动单元格上移")}},
    };
    // Items are added in list order. Only 文件/打开 and 编辑/粘贴 are kept for wiring; every other item is
    // passed to inertcontrol::inert.
    for (const auto &[title, items] : menus) {
        QMenu *menu = MainMenu1->addMenu(title);
        for (const QString &item : items) {
            QAction *action = menu->addAction(item);
            if (title == QStringLiteral("文件") && item == QStringLiteral("打开"))
                mnuOpen = action;
            else if (title == QStringLiteral("编辑") && item == QStringLiteral("粘贴"))
                mnuPaste = action; // offered while the clipboard holds text
            else
                inertcontrol::inert(action);
        }
    }
}

void TReportForm::buildStandardBar()
{
    Standard = new QToolBar(QStringLiteral("Standard"), this);
    Standard->setObjectName(QStringLiteral("Standard"));
    tbsNew = toolButton(Standard, QStringLiteral("tbsNew"), QString(), QStringLiteral("新建"));
    tbsNew->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    tbsOpen = toolButton(Standard, QStringLiteral("tbsOpen"), QString(), QStringLiteral("打开"));
    tbsOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    tbsSave = toolButton(Standard, QStringLiteral("tbsSave"), QString(), QStringLiteral("保存"));
    tbsSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    tbsCut = toolButton(Standard, QStringLiteral("tbsCut"), QStringLiteral("剪切"), QStringLiteral("剪切"));
    tbsCopy = toolButton(Standard, QStringLiteral("tbsCopy"), QStringLiteral("复制"), QStringLiteral("复制"));
    tbsPaste = toolButton(Standard, QStringLiteral("tbsPaste"), QStringLiteral("粘贴"), QStringLiteral("粘贴"));
    // Open, Save and Paste are wired in connectHandlers; these three are not.
    for (QToolButton *button : {tbsNew, tbsCut, tbsCopy})
        inertcontrol::inert(button);
}

void TReportForm::buildFormattingBar()
{
    Formatting = new QToolBar(QStringLiteral("Formatting"), this);
    Formatting->setObjectName(QStringLiteral("Formatting"));
    RzFontComboBox1 = new QFontComboBox(Formatting);
    RzFontComboBox1->setObjectName(QStringLiteral("RzFontComboBox1"));
    RzFontComboBox1->setFixedWidth(150);
    Formatting->addWidget(RzFontComboBox1);
    RzImageComboBox1 = new QComboBox(Formatting);
    RzImageComboBox1->setObjectName(QStringLiteral("RzImageComboBox1"));
    // The icon size matches the 36×12 swatches that FormShow puts into this list; the list stays
    // empty until the form is shown.
    RzImageComboBox1->setIconSize(QSize(36, 12));
    Formatting->addWidget(RzImageComboBox1);
    cbxSize = new QComboBox(Formatting);
    cbxSize->setObjectName(QStringLiteral("cbxSize"));
    // The box is editable, so sizes not in the list can be typed. cbxSizeChange handles both
    // picking from the list and finishing typing.
    cbxSize->setEditable(true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cbxSize->addItem(QString::number(size));
    cbxSize->setFixedWidth(56);
    Formatting->addWidget(cbxSize);
    tbLeftAlign = toolButton(Formatting, QStringLiteral("tbLeftAlign"), QString(), QStringLiteral("左对齐"), true);
    tbLeftAlign->setIcon(alignmentIcon(0));
    tbCenterAlign = toolButton(Formatting, QStringLiteral("tbCenterAlign"), QString(), QStringLiteral("居中"), true);
    tbCenterAlign->setIcon(alignmentIcon(1));
    tbRightAlign = toolButton(Formatting, QStringLiteral("tbRightAlign"), QString(), QStringLiteral("右对齐"), true);
    tbRightAlign->setIcon(alignmentIcon(2));
    tbBold = styleButton(Formatting, QStringLiteral("tbBold"), QStringLiteral("B"), QStringLiteral("粗体"),
                         [](QFont &f) { f.setBold(true); });
    tbItalic = styleButton(Formatting, QStringLiteral("tbItalic"), QStringLiteral("I"), QStringLiteral("斜体"),
                           [](QFont &f) { f.setItalic(true); });
    tbUnderline = styleButton(Formatting, QStringLiteral("tbUnderline"), QStringLiteral("U"),
                              QStringLiteral("下划线"), [](QFont &f) { f.setUnderline(true); });
    tbStrikeOut = styleButton(Formatting, QStringLiteral("tbStrikeOut"), QStringLiteral("S"),
                              QStringLiteral("删除线"), [](QFont &f) { f.setStrikeOut(true); });
    tbMerge = toolButton(Formatting, QStringLiteral("tbMerge"), QStringLiteral("合并"), QStringLiteral("合并单元格"));
    tgSplit = toolButton(Formatting, QStringLiteral("tgSplit"), QStringLiteral("拆分"),
                         QStringLiteral("取消合并单元格"));
    tbBorderStyle = toolButton(Formatting, QStringLiteral("tbBorderStyle"), QString(), QStringLiteral("Borders"));
    tbBorderStyle->setIcon(borderIcon(8));
    // The arrow opens pmBorders directly. Clicking the main part fires clicked, and
    // tbBorderStyleClick shows the same menu under the button.
    tbBorderStyle->setPopupMode(QToolButton::MenuButtonPopup);
    buildBorderMenu();
    tbBorderStyle->setMenu(pmBorders);
}

// Twelve border pictures in four columns of three; item k applies preset k.
void TReportForm::buildBorderMenu()
{
    pmBorders = new QMenu(this);
    pmBorders->setObjectName(QStringLiteral("pmBorders"));
    auto *grid = new QWidget(pmBorders);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (int k = 0; k < borderpresets::count; ++k) {
        auto *item = new QToolButton(grid);
        item->setObjectName(QStringLiteral("N11_%1").arg(k));
        item->setIcon(borderIcon(k));
        item->setIconSize(QSize(20, 20));
        item->setAutoRaise(true);
        // Example: k = 5 goes to row 1, column 1 of the grid.
        layout->addWidget(item, k / 4, k % 4);
        // k is captured by value, so each item applies its own preset.
        connect(item, &QToolButton::clicked, this, [this, k] { N11Click(k); });
        borderItems << item;
    }
    auto *action = new QWidgetAction(pmBorders);
    // The grid is the menu's only entry.
    action->setDefaultWidget(grid);
    pmBorders->addAction(action);
}

void TReportForm::buildFormulaRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    pnCellsRect = new QLabel(QStringLiteral("A1"), row);
    pnCellsRect->setObjectName(QStringLiteral("pnCellsRect"));
    pnCellsRect->setFrameShape(QFrame::StyledPanel);
    pnCellsRect->setFixedWidth(110);
    pnCellsRect->setAlignment(Qt::AlignCenter);
    Edit1 = new QLineEdit(row);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The form's eventFilter gets Edit1's focus-out and Enter keys.
    Edit1->installEventFilter(this);
    RzBitBtn1 = new QPushButton(QStringLiteral("fx"), row);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setAutoDefault(false);
    RzBitBtn1->setFixedWidth(32);
    layout->addWidget(pnCellsRect);
    layout->addWidget(inertButton(row, QStringLiteral("✕")));
    layout->addWidget(inertButton(row, QStringLiteral("✓")));
    layout->addWidget(RzBitBtn1);
    layout->addWidget(Edit1, 1);
    // This cast requires the QVBoxLayout that buildForm installed on the form.
    static_cast<QVBoxLayout *>(this->layout())->addWidget(row);
}

void TReportForm::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The stretching empty label pushes the key-state and clock panes to the right.
    StatusBar1->addWidget(new QLabel(StatusBar1), 1);
    KeyStatePane = new QLabel(StatusBar1);
    KeyStatePane->setMinimumWidth(80);
    StatusBar1->addPermanentWidget(KeyStatePane);
    // The time is set when the bar is built, so the clock shows before the timer's first tick.
    ClockPane = new QLabel(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), StatusBar1);
    ClockPane->setObjectName(QStringLiteral("ClockPane"));
    StatusBar1->addPermanentWidget(ClockPane);
    ClockTimer = new QTimer(this);
    ClockTimer->setInterval(1000);
    connect(ClockTimer, &QTimer::timeout, this,
            [this] { ClockPane->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); });
    ClockTimer->start();
}

void TReportForm::connectHandlers()
{
    connect(tbsOpen, &QToolButton::clicked, this, &TReportForm::tbsOpenClick);
    connect(mnuOpen, &QAction::triggered, this, &TReportForm::tbsOpenClick);
    connect(tbsSave, &QToolButton::clicked, this, &TReportForm::tbsSaveClick);
    // The alignment buttons act as one group: pressing one releases the others.
    auto *alignGroup = new QButtonGroup(this);
    // Exclusive, so checking one alignment button unchecks the other two.
    alignGroup->setExclusive(true);
    const QList<QPair<QToolButton *, int>> alignments = {
        {tbLeftAlign, haLEFT}, {tbCenterAlign, haCENTER}, {tbRightAlign, haRIGHT}};
    for (const auto &[button, align] : alignments) {
        alignGroup->addButton(button);
        // Each structured binding is copied into its own capture, because C++17 lambdas cannot
        // capture structured bindings directly.
        connect(button, &QToolButton::clicked, this, [this, align = align] { tbAlignClick(align); });
    }
    const QList<std::tuple<QToolButton *, TStyleValue, TFontStyle>> styles = {
        {tbBold, svBold, fsBold}, {tbItalic, svItalic, fsItalic}, {tbUnderline, svUnderline, fsUnderline},
        {tbStrikeOut, svStrikeOut, fsStrikeOut}};
    for (const auto &[button, value, fontStyle] : styles)
        connect(button, &QToolButton::clicked, this,
                [this, value = value, fontStyle = fontStyle](bool pressed) { tbFontStyleClick(value, fontStyle, pressed); });
    connect(cbxSize, &QComboBox::textActivated, this, &TReportForm::cbxSizeChange);
    connect(cbxSize->lineEdit(), &QLineEdit::editingFinished, this, &TReportForm::cbxSizeChange);
    connect(RzFontComboBox1, &QFontComboBox::currentFontChanged, this, &TReportForm::RzFontComboBox1Change);
    // This signal also fires while FormShow refills the list; FIsUpdate keeps it from restyling
    // cells then.
    connect(RzImageComboBox1, &QComboBox::currentIndexChanged, this, &TReportForm::RzImageComboBox1Change);
    connect(tbMerge, &QToolButton::clicked, this, &TReportForm::tbMergeClick);
    connect(tgSplit, &QToolButton::clicked, this, &TReportForm::tgSplitClick);
    connect(tbBorderStyle, &QToolButton::clicked, this, &TReportForm::tbBorderStyleClick);
    // textEdited fires only for the learner's own typing, not for SetStates' setText, so
    // refreshing the row never writes to the cell.
    connect(Edit1, &QLineEdit::textEdited, this, &TReportForm::Edit1Change);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TReportForm::RzBitBtn1Click);
    // Every move of the active cell passes through the answer-area check before it happens.
    connect(cxSpreadSheet1, &SpreadSheetView::activeCellChanging, this, &TReportForm::cxSpreadSheet1ActiveCellChanging);
    connect(cxSpreadSheet1, &SpreadSheetView::selectionChanged, this, &TReportForm::cxSpreadSheet1SetSelection);
    // After a cell edit, the formula row and toolbar are refreshed from the cell.
    connect(cxSpreadSheet1, &SpreadSheetView::cellEdited, this, &TReportForm::cxSpreadSheet1SetSelection);
    connect(cxSpreadSheet1, &SpreadSheetView::cellTextChanging, this, &TReportForm::cxSpreadSheet1CellTextChanging);
    connect(cxSpreadSheet1, &SpreadSheetView::pasteRefused, this, &TReportForm::cxSpreadSheet1PasteRefused);
    connect(tbsPaste, &QToolButton::clicked, this, &TReportForm::tbsPasteClick);
    connect(mnuPaste, &QAction::triggered, this, &TReportForm::tbsPasteClick);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TReportForm::updatePasteState);
    // Sets the initial paste state, since dataChanged fires only on later clipboard changes.
    updatePasteState();
}
