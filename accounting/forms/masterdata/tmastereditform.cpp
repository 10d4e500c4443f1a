/*
 * Builds a master-data edit dialog from an entity's list of inputs. Each widget is kept in a hash
 * under its input name, so presetting, reading, marking and checking all find widgets the same
 * way. The constructor builds the widgets and calls startNew(). The list form shows the dialog
 * modally and, on result 1, reads values through inputValue() and isChecked(). btnOKClick
 * normalises whole-number edits, checks required and whole-number inputs, then checks unique
 * inputs against a copy of the dataset before accepting.
 */
#include "tmastereditform.h"

#include "clientdataset.h"
#include "dialogs.h"
#include "formcontrols.h"
#include "gbkwidthvalidator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

// Whole numbers as the dataset reads them: "", or digits with an optional sign.
bool isWholeNumber(const QString &text)
{
    // Blank text fails toInt, so isFilled lets blank text through before calling this; for example
    // " -12 " passes, while "1.5" and "12a" fail.
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

TMasterEditForm::TMasterEditForm(const MasterEntity &entity, const ClientDataSet &dataSet, QWidget *parent)
    : QDialog(parent), entity_(entity), dataSet_(dataSet)
{
    setObjectName(entity.editClass);
    setWindowTitle(entity.editCaption);
    auto *form = new QFormLayout;
    for (const EditInput &spec : entity.inputs) {
        QWidget *widget = makeInput(spec, dataSet);
        inputs_.insert(spec.name, widget);
        // A check box carries its own caption, so its row gets no label; every other input gets
        // its label with a full-width colon.
        if (spec.kind == EditInput::Kind::Check)
            form->addRow(QString(), widget);
        else
            form->addRow(spec.label + QStringLiteral("："), widget);
    }
    auto *layout = new QVBoxLayout(this);
    if (entity.groupTitle.isEmpty()) {
        layout->addLayout(form);
    } else {
        auto *group = new QGroupBox(entity.groupTitle, this);
        group->setLayout(form);
        layout->addWidget(group);
    }
    btnOK = new QPushButton(QStringLiteral("确认"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TMasterEditForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TMasterEditForm::btnCancelClick);
    startNew();
}

void TMasterEditForm::startNew()
{
    for (const EditInput &spec : entity_.inputs) {
        preset(spec);
        // Marks left by a refused 确认 are cleared, so a new entry starts with no red borders.
        mark(input(spec.name), false);
    }
    // The focus the last showing left (on 放弃 or 确认) would come back with
    // the window, and keys typed next would go nowhere.
    if (!entity_.inputs.isEmpty())
        input(entity_.inputs.first().name)->setFocus();
}

void TMasterEditForm::preset(const EditInput &spec)
{
    QWidget *widget = input(spec.name);
    // Edits go back to empty, drop-downs and radio groups to their first item, number boxes to
    // spec.initial, and check boxes to unchecked.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->clear();
    else if (auto *box = qobject_cast<QComboBox *>(widget))
        box->setCurrentIndex(0);
    else if (auto *box = qobject_cast<QSpinBox *>(widget))
        box->setValue(spec.initial);
    else if (auto *box = qobject_cast<QCheckBox *>(widget))
        box->setChecked(false);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->findChildren<QRadioButton *>().value(0)->setChecked(true);
}

QWidget *TMasterEditForm::makeInput(const EditInput &spec, const ClientDataSet &dataSet)
{
    QWidget *widget = nullptr;
    switch (spec.kind) {
    case EditInput::Kind::Text: {
        auto *edit = new QLineEdit(this);
        // An input with no field, or with a field the dataset lacks, gets a plain edit with no
        // width limit and no whole-number check.
        const int field = spec.field.isEmpty() ? -1 : dataSet.findField(spec.field);
        if (field >= 0) {
            const FieldDef &def = dataSet.fields().at(field);
            // A text field limits typing to the field's size; an integer field is only recorded
            // here and is checked on 确认, so typing stays free.
            if (def.type == FieldType::Text)
                edit->setValidator(new GbkWidthValidator(def.size, edit));
            else if (def.type == FieldType::Integer)
                integerInputs_.insert(spec.name, true);
        }
        widget = edit;
        break;
    }
    case EditInput::Kind::Choice: {
        auto *box = new QComboBox(this);
        box->addItems(spec.items);
        widget = box;
        break;
    }
    case EditInput::Kind::Radio:
        widget = makeRadioGroup(spec);
        break;
    case EditInput::Kind::Number: {
        auto *box = new QSpinBox(this);
        // The range starts at zero, so no negative value can be written.
        box->setRange(0, std::numeric_limits<int>::max());
        box->setGroupSeparatorShown(true); // shown as ",0"; the value is what gets written
        widget = box;
        break;
    }
    case EditInput::Kind::Check:
        widget = new QCheckBox(spec.label, this);
        break;
    }
    widget->setObjectName(spec.name);
    return widget;
}

QWidget *TMasterEditForm::makeRadioGroup(const EditInput &spec)
{
    auto *group = new QGroupBox(this);
    auto *layout = new QHBoxLayout(group);
    auto *buttons = new QButtonGroup(group);
    // Button ids follow caption order; only buttons that buttonNames covers get names of their
    // own.
    for (int i = 0; i < spec.items.size(); ++i) {
        auto *button = new QRadioButton(spec.items[i], group);
        if (i < spec.buttonNames.size())
            button->setObjectName(spec.buttonNames[i]);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

QWidget *TMasterEditForm::input(const QString &name) const
{
    return inputs_.value(name);
}

QVariant TMasterEditForm::inputValue(const QString &name) const
{
    QWidget *widget = input(name);
    // The cast order decides the value. A check box or an unknown name gives an invalid QVariant,
    // which reads as an empty string.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(widget))
        return box->currentText();
    if (auto *box = qobject_cast<QSpinBox *>(widget))
        return box->value();
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        for (QRadioButton *button : group->findChildren<QRadioButton *>())
            if (button->isChecked())
                return button->text();
        return QString();
    }
    return {};
}

bool TMasterEditForm::isChecked(const QString &name) const
{
    auto *box = qobject_cast<QCheckBox *>(input(name));
    // An unknown name, or a widget that is not a check box, reads as unchecked.
    return box && box->isChecked();
}

bool TMasterEditForm::isMarked(const QString &name) const
{
    QWidget *widget = input(name);
    return widget && widget->property("missing").toBool();
}

bool TMasterEditForm::isFilled(const EditInput &spec) const
{
    const QString text = inputValue(spec.name).toString();
    if (spec.required && text.trimmed().isEmpty())
        return false;
    // For example, a required whole-number edit holding "abc" fails, while an optional one left
    // blank passes.
    return !integerInputs_.contains(spec.name) || text.trimmed().isEmpty() || isWholeNumber(text);
}

void TMasterEditForm::mark(QWidget *widget, bool marked)
{
    widget->setProperty("missing", marked);
    // The border rule targets only QLineEdit, so other kinds show no border and carry the mark
    // only through the property.
    widget->setStyleSheet(marked ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString());
}

// An empty required input or a whole-number input holding other text keeps
// the dialog open: closing silently would throw the learner's entry away.
void TMasterEditForm::btnOKClick()
{
    const EditInput *first = nullptr;
    // A whole number written with full-width digits or separators is the
    // number the learner means.
    for (const QString &name : integerInputs_.keys())
        if (auto *edit = qobject_cast<QLineEdit *>(input(name)))
            formcontrols::takeWholeNumber(edit);
    // Every input is re-marked on each click, which clears marks the learner has since fixed; the
    // first failing input in entity order is remembered.
    for (const EditInput &spec : entity_.inputs) {
        const bool filled = isFilled(spec);
        mark(input(spec.name), !filled);
        if (!filled && !first)
            first = &spec;
    }
    if (first) {
        // Said aloud, not only marked: a red border alone leaves the learner
        // wondering why 确认 did nothing.
        QWidget *box = input(first->name);
        box->setFocus();
        // Blank text means a required input was left empty; any other text means a whole-number
        // edit held something else.
        const bool empty = inputValue(first->name).toString().trimmed().isEmpty();
        dialogs::messageBox(this,
                            empty ? QStringLiteral("请填写%1。").arg(first->label)
                                  : QStringLiteral("%1须为整数。").arg(first->label),
                            windowTitle(), dialogs::MB_OK | dialogs::MB_ICONWARNING);
        box->setFocus();
        return;
    }
    // Uniqueness is checked only once every input passes, and only the first taken input is
    // reported.
    for (const EditInput &spec : entity_.inputs) {
        if (spec.unique && isTaken(spec)) {
            mark(input(spec.name), true);
            input(spec.name)->setFocus();
            dialogs::messageBox(this, QStringLiteral("%1“%2”已经存在，不能重复。").arg(spec.label, inputValue(spec.name).toString().trimmed()),
                                windowTitle(), dialogs::MB_OK | dialogs::MB_ICONWARNING);
            return;
        }
    }
    // NewActExecute in the list form writes a row only on result 1.
    done(1);
}

// Every stored row counts, also those a filter of the list hides.
bool TMasterEditForm::isTaken(const EditInput &spec) const
{
    const QString value = inputValue(spec.name).toString().trimmed();
    const auto rows = dataSet_.contentCopy();
    const int field = rows->findField(spec.field);
    // An inactive copy, or one without the field, has no rows to clash with, so the value passes.
    if (!rows->active() || field < 0)
        return false;
    for (int row = 0; row < rows->recordCount(); ++row) {
        // Both sides are trimmed, so " A01" and "A01 " count as the same code.
        if (rows->valueAt(row, field).toString().trimmed() == value)
            return true;
    }
    return false;
}

void TMasterEditForm::btnCancelClick()
{
    done(2);
}

void TMasterEditForm::reject()
{
    // Escape and the close box give the same result 2 as 放弃.
    done(2);
}
