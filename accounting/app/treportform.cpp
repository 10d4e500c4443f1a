/*
 * Runs the statement form. The learner opens a .srp file, fills in and formats the cells of its
 * answer area, and the form writes a description of those cells into SheetContentCDS. Each showing
 * refills the colour list, reads the answer-area point from SheetIniCDS's first row, points the
 * painter at it and records the description as the baseline that opening another file compares
 * against. Every cell edit is measured before the sheet takes it: a text that would make the
 * description longer than the Content field is refused. The active cell is kept inside the area,
 * and each close saves the description. FIsUpdate silences the toolbar handlers while the form
 * itself is setting their values.
 */
#include "treportform.h"

#include "answerarea.h"
#include "borderpresets.h"
#include "clientdataset.h"
#include "datasetexception.h"
#include "dialogs.h"
#include "paths.h"
#include "rowwrite.h"
#include "screendigit.h"
#include "sheeterror.h"
#include "sheetpainter.h"
#include "sheetmodel.h"
#include "spreadsheetview.h"
#include "srpfile.h"
#include "tdm.h"
#include "tfrmexpressioninput.h"
#include "tmypainter.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <map>
#include <new>

namespace {

// This filter is shared by the open and save dialogs.
const QString statementFilter = QStringLiteral("报表文件 (*.srp)");

using answerarea::codePageBytes;

// With changed set, the description is built as if that cell held changedText. This lets an edit
// be measured before the sheet accepts it.
QString describeAnswerArea(const SheetModel &sheet, QPoint setpoint, const CellRef *changed = nullptr,
                           const QString &changedText = QString())
{
    return answerarea::describe(sheet, setpoint, changed, changedText);
}

} // namespace

TReportForm::TReportForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(QStringLiteral("财务报表"));
    setSizeGripEnabled(true);
    // The controls must all exist before connectHandlers wires them.
    buildForm();
    connectHandlers();
    resize(1008, 566);
}

TReportForm::~TReportForm() = default;

void TReportForm::showEvent(QShowEvent *event)
{
    // The base showEvent runs first, and FormShow then runs on every showing. Because of that, the
    // point and the baseline are re-read each time the form appears.
    QDialog::showEvent(event);
    FormShow();
}

// Every close of the form saves the answer area.
void TReportForm::closeEvent(QCloseEvent *event)
{
    // The close event is never ignored, so the form closes even when writing the dataset fails;
    // that failure is only shown in a message.
    FormClose();
    QDialog::closeEvent(event);
}

bool TReportForm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the formula row puts its text into the cell, the same as pressing Enter.
    if (watched == Edit1 && event->type() == QEvent::FocusOut)
        Edit1Exit();
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter only moves the focus to the sheet, and that focus-out commits through Edit1Exit.
        // Returning true keeps the key from both the line edit and the dialog, so no default
        // button fires.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1KeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape must not close the statement, wherever the focus is: closing it
// ends the question. The cell editor and open lists take their own Escape first.
void TReportForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The key is accepted and not passed on, so QDialog::keyPressEvent never gets Escape and
        // cannot reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TReportForm::FormShow()
{
    // The guard stays up while the list is cleared and refilled. Otherwise the currentIndexChanged
    // signals from that refill would recolour the selected cells through RzImageComboBox1Change.
    FIsUpdate = true;
    RzImageComboBox1->clear();
    for (int k = 0; k < SheetModel::paletteSize; ++k) {
        QPixmap swatch(36, 12);
        const unsigned rgb = cxSpreadSheet1->sheet().palette()[std::size_t(k)];
        // Each palette entry is packed as 0xRRGGBB. For example, 0x336699 gives red 0x33, green
        // 0x66 and blue 0x99.
        swatch.fill(QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb & 0xFF)));
        RzImageComboBox1->addItem(QIcon(swatch), QString());
    }
    FIsUpdate = false;
    SetStates();
    ClientDataSet &ini = *DM_->SheetIniCDS;
    // The settings are read from the dataset's first row.
    ini.first();
    setpoint_ = QPoint(ini.fieldByName(QStringLiteral("pointX")).asInteger(),
                       ini.fieldByName(QStringLiteral("pointY")).asInteger());
    applyPainterPoint();
    cxSpreadSheet1SetSelection();
    // This baseline is what tbsOpenClick compares against when it decides whether to ask before
    // giving up the learner's entries.
    openedDescription_ = describeAnswerArea(cxSpreadSheet1->sheet(), setpoint_);
}

void TReportForm::FormClose()
{
    SaveSheet();
}

void TReportForm::applyPainterPoint()
{
    painter_->setVisiblePoint(setpoint_);
    // Ctrl+End goes to the answer area's last cell.
    cxSpreadSheet1->setEndCell(std::min(setpoint_.x() + 1, sheetColumnCount - 1),
                               std::min(setpoint_.y() + 1, sheetRowCount - 1));
    // A repaint is needed because the painted area has just changed.
    cxSpreadSheet1->viewport()->update();
}

// Opening a statement replaces the one on screen: what the learner entered
// into it since it was opened is given up only when the learner says so.
void TReportForm::tbsOpenClick()
{
    // A cell still being typed counts as changed for the comparison below.
    commitTyping();
    ClientDataSet &ini = *DM_->SheetIniCDS;
    ini.first();
    const QString folder = winpath::inProgramFolder(ini.fieldByName(QStringLiteral("BasicPath")).asString());
    const QString fileName = dialogs::getOpenFileName(this, QStringLiteral("打开"), folder, statementFilter);
    // An empty name means the learner cancelled, and nothing changes.
    if (fileName.isEmpty())
        return;
    // The learner is asked only when the description differs from the baseline. MB_DEFBUTTON2
    // makes No the default, so a stray Enter keeps the entries.
    if (describeAnswerArea(cxSpreadSheet1->sheet(), setpoint_) != openedDescription_
        && dialogs::messageBox(this,
                               QStringLiteral("打开其他报表将放弃报表中已填写的内容。是否继续打开？"),
                               windowTitle(), dialogs::MB_YESNO | dialogs::MB_ICONQUESTION | dialogs::MB_DEFBUTTON2)
               != dialogs::IDYES)
        return;
    // On failure loadsrp has already shown why, so the result is not needed here.
    loadsrp(fileName);
}

// Everything is read before anything changes, so a file that fails, even
// for want of memory, leaves the sheet and its answer area as they were.
bool TReportForm::loadsrp(const QString &fileName)
{
    std::unique_ptr<SheetModel> sheet;
    SrpFile content;
    try {
        content = srpfile::readFile(fileName);
        sheet = srpfile::loadSheet(content, screenDigitWidth);
        // Row heights for wrapped text are fitted on the new sheet while it is still off screen.
        SheetPainter::fitWrappedRows(*sheet);
    } catch (const SheetError &error) {
        showSheetError(error.message());
        return false;
    } catch (const std::bad_alloc &) {
        showSheetError(QStringLiteral("内存不足，无法打开报表文件。"));
        return false;
    }
    // The answer scripts get the description in one field: a statement whose
    // own content already passes it would lose cells without a word.
    if (const qsizetype bytes = codePageBytes(describeAnswerArea(*sheet, content.setpoint)); bytes > contentWidth()) {
        showSheetError(answerarea::tooLargeMessage(bytes, contentWidth()));
        return false;
    }
    // Only from this point on does the form change. The area point, the new baseline, the sheet
    // itself, the active cell A1 and the painter are all switched together.
    setpoint_ = content.setpoint;
    openedDescription_ = describeAnswerArea(*sheet, setpoint_);
    cxSpreadSheet1->setSheet(std::move(sheet));
    cxSpreadSheet1->setActiveCell(0, 0);
    applyPainterPoint();
    // What the learner types next goes into the statement just opened.
    cxSpreadSheet1->setFocus();
    // Only the file name is recorded, in SheetOpenCDS.
    recordFileName(QStringLiteral("SheetOpenCDS"), QStringLiteral("打开报表"), fileName,
                   QStringLiteral("sheetOpenCDS.cds"));
    return true;
}

void TReportForm::showSheetError(const QString &message)
{
    dialogs::messageBox(this, message, windowTitle(), dialogs::MB_OK | dialogs::MB_ICONERROR);
}

// The dataset is made empty and gets one row with the file's name without
// its folder, then is saved to the program folder.
void TReportForm::recordFileName(const QString &dataSetName, const QString &itemName, const QString &fileName,
                                 const QString &packetFile)
{
    // The dataset is looked up by object name among TDM's direct children. If none has that name,
    // nothing is recorded and nothing is shown.
    ClientDataSet *dataSet = DM_->findChild<ClientDataSet *>(dataSetName, Qt::FindDirectChildrenOnly);
    if (!dataSet)
        return;
    try {
        dataSet->createDataSet();
        rowwrite::appendRow(*dataSet, [&] {
            dataSet->fieldByName(QStringLiteral("ItemName")).setValue(itemName);
            dataSet->fieldByName(QStringLiteral("Content")).setValue(QFileInfo(fileName).fileName());
        });
        dataSet->saveToFile(winpath::inProgramFolder(packetFile), PacketFormat::Binary);
    } catch (const DataSetError &error) {
        showSheetError(error.message());
    }
}

// What is still being typed, in the cell editor or in the formula row, is
// put in through normal entry, as leaving it would, before the sheet is read.
void TReportForm::commitTyping()
{
    // The cell editor is committed first, so its text is in the sheet before anything reads it.
    cxSpreadSheet1->commitEdit();
    // Edit1Exit writes Edit1's text into the selection's top-left cell and moves the focus. It
    // therefore runs only while the formula row is actually being typed in.
    if (Edit1->hasFocus())
        Edit1Exit();
}

void TReportForm::tbsSaveClick()
{
    commitTyping();
    ClientDataSet &ini = *DM_->SheetIniCDS;
    ini.first();
    const QString folder = winpath::inProgramFolder(ini.fieldByName(QStringLiteral("BasicPath")).asString());
    QString fileName = dialogs::getSaveFileName(this, QStringLiteral("保存"), folder, statementFilter);
    if (fileName.isEmpty())
        return;
    // Example: "表1" becomes "表1.srp", while "表1.txt" keeps its own suffix.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".srp");
    // Only the chosen name is recorded, in SheetSaveCDS; this handler writes no sheet to that
    // file.
    recordFileName(QStringLiteral("SheetSaveCDS"), QStringLiteral("保存报表"), fileName,
                   QStringLiteral("SheetSaveCDS.cds"));
}

// Rows outer, columns inner, over the saved range: columns 0 .. X + 1 and
// rows 0 .. Y + 1. Each filled cell: reference, ":", its text (a formula's
// text), its font name and size, and a comma.
void TReportForm::SaveSheet()
{
    commitTyping();
    // The description is taken after commitTyping, so it includes whatever was still being typed.
    const QString description = describeAnswerArea(cxSpreadSheet1->sheet(), setpoint_);
    ClientDataSet &content = *DM_->SheetContentCDS;
    try {
        // The dataset is emptied first, so it always holds exactly the one latest description row.
        content.createDataSet();
        rowwrite::appendRow(content, [&] {
            content.fieldByName(QStringLiteral("ItemName")).setValue(QStringLiteral("报表内容"));
            content.fieldByName(QStringLiteral("Content")).setValue(description);
        });
        content.saveToFile(winpath::inProgramFolder(QStringLiteral("SheetContentCDS.cds")), PacketFormat::Binary);
    } catch (const DataSetError &error) {
        showSheetError(error.message());
    }
}

QString TReportForm::GetCellText(const CellRange &SelectionRect, bool R1C1) const
{
    // R1C1 names give the row first. Example: columns 0..2 and rows 0..3 give "A1 x C4", or in
    // R1C1 form "R1C1 x R4C3".
    auto name = [R1C1](int col, int row) {
        return R1C1 ? QStringLiteral("R%1C%2").arg(row + 1).arg(col + 1) : CellRef{col, row}.toA1();
    };
    QString text = name(SelectionRect.left, SelectionRect.top);
    // A single cell shows only its own name.
    if (!SelectionRect.isSingleCell())
        text += QStringLiteral(" x ") + name(SelectionRect.right, SelectionRect.bottom);
    return text;
}

void TReportForm::cxSpreadSheet1SetSelection()
{
    // Setting pnCellsRect and refreshing the controls must not feed back into the style handlers.
    FIsUpdate = true;
    SetStates();
    pnCellsRect->setText(GetCellText(cxSpreadSheet1->selection(), false));
    FIsUpdate = false;
}

// The active cell stays inside the range SaveSheet writes, so that nothing
// typed looks accepted and is then left out; an area of (0, 0) is A1:B2.
void TReportForm::cxSpreadSheet1ActiveCellChanging(int col, int row, bool *allow)
{
    // Example: with a point of (3, 5), only columns A..E and rows 1..7 can become active. Any
    // other move is vetoed through *allow.
    if (col > setpoint_.x() + 1 || row > setpoint_.y() + 1)
        *allow = false;
}

void TReportForm::SetStates()
{
    // The earlier value is restored instead of false, so that callers which set the guard
    // themselves, such as cxSpreadSheet1SetSelection, keep it up after this returns.
    const bool wasUpdating = FIsUpdate;
    FIsUpdate = true;
    const CellRange selection = cxSpreadSheet1->selection();
    const SheetModel &sheet = cxSpreadSheet1->sheet();
    // Only the selection's top-left cell decides what the controls show.
    const CellStyle style = sheet.style(selection.left, selection.top);
    const int alignment = sheet.displayAlignment(selection.left, selection.top);
    // The three buttons are checked for alignments 0, 1 and 2. Any other value checks none of
    // them.
    tbLeftAlign->setChecked(alignment == 0);
    tbCenterAlign->setChecked(alignment == 1);
    tbRightAlign->setChecked(alignment == 2);
    tbBold->setChecked(style.bold);
    tbItalic->setChecked(style.italic);
    tbUnderline->setChecked(style.underline);
    tbStrikeOut->setChecked(style.strikeOut);
    Edit1->setText(sheet.text(selection.left, selection.top));
    RzFontComboBox1->setCurrentFont(QFont(style.fontName));
    cbxSize->setCurrentText(QString::number(style.fontSize));
    // fontColor is used as a row of the palette list that FormShow built.
    RzImageComboBox1->setCurrentIndex(style.fontColor);
    FIsUpdate = wasUpdating;
}

void TReportForm::SetCellsStyle(TStyleValueSet AValuesSet, int AAlign, int AFontSize, const QString &AFontName,
                                int AColor, TFontStyles AStyles)
{
    const CellRange selection = cxSpreadSheet1->selection();
    SheetModel &sheet = cxSpreadSheet1->sheet();
    // Only the flags in AValuesSet are changed; every other setting keeps each cell's own value.
    // Example: tbAlignClick passes 0 for the size, but without svSize that 0 is never used.
    for (int col = selection.left; col <= selection.right; ++col)
        for (int row = selection.top; row <= selection.bottom; ++row) {
            CellStyle style = sheet.style(col, row);
            if (AValuesSet & svFontName)
                style.fontName = AFontName;
            if (AValuesSet & svColor)
                style.fontColor = AColor;
            if (AValuesSet & svSize)
                style.fontSize = AFontSize;
            if (AValuesSet & svAlign)
                style.hAlign = AAlign;
            if (AValuesSet & svBold)
                style.bold = AStyles.testFlag(fsBold);
            if (AValuesSet & svItalic)
                style.italic = AStyles.testFlag(fsItalic);
            if (AValuesSet & svUnderline)
                style.underline = AStyles.testFlag(fsUnderline);
            if (AValuesSet & svStrikeOut)
                style.strikeOut = AStyles.testFlag(fsStrikeOut);
            sheet.setStyle(col, row, style);
        }
    cxSpreadSheet1->viewport()->update();
}

void TReportForm::tbAlignClick(int align)
{
    SetCellsStyle(svAlign, align, 0, QString(), 0, {});
}

void TReportForm::tbFontStyleClick(TStyleValue value, TFontStyle style, bool pressed)
{
    // A released button passes empty styles, so testFlag gives false and the style is turned off
    // on every selected cell.
    SetCellsStyle(value, 0, 0, QString(), 0, pressed ? TFontStyles(style) : TFontStyles());
}

void TReportForm::cbxSizeChange()
{
    // This guard also covers the moments when SetStates writes the size into the box.
    if (FIsUpdate)
        return;
    bool ok = false;
    // Spaces are removed before parsing, so "1 2" becomes 12. Text that does not parse as a number
    // is ignored.
    const int size = cbxSize->currentText().remove(QLatin1Char(' ')).toInt(&ok);
    if (ok)
        SetCellsStyle(svSize, 0, size, QString(), 0, {});
}

void TReportForm::RzFontComboBox1Change()
{
    if (!FIsUpdate)
        SetCellsStyle(svFontName, 0, 0, RzFontComboBox1->currentFont().family(), 0, {});
}

void TReportForm::RzImageComboBox1Change()
{
    // An index of -1, which the list has right after clear, is skipped.
    if (!FIsUpdate && RzImageComboBox1->currentIndex() >= 0)
        SetCellsStyle(svColor, 0, 0, QString(), RzImageComboBox1->currentIndex(), {});
}

void TReportForm::tbMergeClick()
{
    cxSpreadSheet1->sheet().merge(cxSpreadSheet1->selection());
    cxSpreadSheet1->viewport()->update();
}

void TReportForm::tgSplitClick()
{
    cxSpreadSheet1->sheet().unmerge(cxSpreadSheet1->selection());
    cxSpreadSheet1->viewport()->update();
}

void TReportForm::tbBorderStyleClick()
{
    // The button is held down while the menu's blocking exec runs, so it looks pressed until the
    // menu closes.
    tbBorderStyle->setDown(true);
    pmBorders->exec(tbBorderStyle->mapToGlobal(QPoint(0, tbBorderStyle->height())));
    tbBorderStyle->setDown(false);
}

void TReportForm::N11Click(int preset)
{
    // The item is a widget inside the menu, so clicking it does not close the menu by itself.
    pmBorders->close();
    borderpresets::apply(cxSpreadSheet1->sheet(), cxSpreadSheet1->selection(), preset);
    cxSpreadSheet1->viewport()->update();
}

void TReportForm::Edit1Change()
{
    if (FIsUpdate)
        return;
    const CellRange selection = cxSpreadSheet1->selection();
    // While the flag is set, a refused keystroke is still undone, but silently. The message comes
    // when the row is left and Edit1Exit commits.
    typingInFormulaRow_ = true;
    // The false argument marks this as a live, uncommitted write; Edit1Exit passes true.
    cxSpreadSheet1->setCellText(selection.left, selection.top, Edit1->text(), false);
    typingInFormulaRow_ = false;
}

int TReportForm::contentWidth() const
{
    // The limit is the declared size of SheetContentCDS's Content field, and it is 0 when that
    // field is missing.
    for (const FieldDef &field : DM_->SheetContentCDS->fields())
        if (field.name == QLatin1String("Content"))
            return field.size;
    return 0;
}

void TReportForm::cxSpreadSheet1CellTextChanging(int col, int row, const QString &text, bool *allow)
{
    const CellRef cell{col, row};
    // The description is measured with the proposed text in place of the cell's current one.
    const qsizetype bytes = codePageBytes(describeAnswerArea(cxSpreadSheet1->sheet(), setpoint_, &cell, text));
    if (bytes <= contentWidth())
        return;
    *allow = false;
    if (!typingInFormulaRow_)
        showSheetError(QStringLiteral("填入 %1 后报表答案将超出能容纳的 %2 字节，未能填入。请缩短单元格中的内容。")
                           .arg(cell.toA1())
                           .arg(contentWidth()));
}

void TReportForm::cxSpreadSheet1PasteRefused(const CellRange &block)
{
    // The same clamp as applyPainterPoint. Example: a point of (3, 5) names the area A1:E7 in the
    // message.
    const CellRef last{std::min(setpoint_.x() + 1, sheetColumnCount - 1), std::min(setpoint_.y() + 1, sheetRowCount - 1)};
    showSheetError(QStringLiteral("粘贴的内容有 %1 行 %2 列，从 %3 起将超出报表的答题区域 A1:%4，未能粘贴。")
                       .arg(block.bottom - block.top + 1)
                       .arg(block.right - block.left + 1)
                       .arg(CellRef{block.left, block.top}.toA1())
                       .arg(last.toA1()));
}

void TReportForm::tbsPasteClick()
{
    cxSpreadSheet1->pasteText(QGuiApplication::clipboard()->text());
    // An open cell editor keeps the focus; otherwise the sheet takes it so that typing can carry
    // on there.
    if (!cxSpreadSheet1->isEditing())
        cxSpreadSheet1->setFocus();
}

void TReportForm::updatePasteState()
{
    // Runs on every clipboard change, so paste is offered exactly while the clipboard holds text.
    const bool hasText = !QGuiApplication::clipboard()->text().isEmpty();
    tbsPaste->setEnabled(hasText);
    mnuPaste->setEnabled(hasText);
}

void TReportForm::Edit1Exit()
{
    const CellRange selection = cxSpreadSheet1->selection();
    // true makes this a committed write, so a refusal is now shown as a message.
    cxSpreadSheet1->setCellText(selection.left, selection.top, Edit1->text(), true);
    cxSpreadSheet1->setFocus();
    // The controls are refreshed, since the cell's stored text may differ from what was typed once
    // it has been refused.
    cxSpreadSheet1SetSelection();
}

void TReportForm::Edit1KeyPress()
{
    // Moving the focus fires Edit1's focus-out in the event filter, and that commits the text.
    cxSpreadSheet1->setFocus();
}

void TReportForm::RzBitBtn1Click()
{
    // Without an expression form attached, the fx button does nothing.
    if (!frmExpressionInput_)
        return;
    // The form's fields are cleared before each showing, so nothing is left over from the last
    // formula.
    frmExpressionInput_->edtExpression->clear();
    frmExpressionInput_->RzComboBox1->setCurrentIndex(-1);
    frmExpressionInput_->RzMemo1->clear();
    frmExpressionInput_->pnCellsRect->setText(pnCellsRect->text());
    // Only a result of 1 inserts the formula.
    if (dialogs::showModal(frmExpressionInput_) != 1)
        return;
    // Example: "SUM(A1:A3)" becomes "=SUM(A1:A3)".
    const QString formula = QLatin1Char('=') + frmExpressionInput_->edtExpression->text();
    // setText does not emit textEdited, so Edit1Change does not also write the formula.
    Edit1->setText(formula);
    const CellRange selection = cxSpreadSheet1->selection();
    cxSpreadSheet1->setCellText(selection.left, selection.top, formula, true);
    cxSpreadSheet1->setFocus();
}
