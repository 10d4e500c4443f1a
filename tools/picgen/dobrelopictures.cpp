/*
 * Draws the title strip and one tool-button picture for each entry of a fixed table, saving them
 * as PNGs under dist/dsh/Image. Each table entry pairs a button's file name with a glyph and one
 * of the page colours. toolPicture turns an entry into a 48-pixel card, and titlePicture draws the
 * opaque strip. drawDobreloPictures saves the strip and then walks the table in order, saving each
 * picture through look::save. It returns false if any save failed, but it does not stop at the
 * first failure.
 */
#include "look.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// One colour per module page, so that a page's buttons belong together and
// the pages tell apart.
const QColor ledger(0x2b, 0x6c, 0xb0);
const QColor receivables(0x2f, 0x85, 0x5a);
const QColor payables(0xc0, 0x56, 0x21);
const QColor wages(0x6b, 0x46, 0xc1);
const QColor assets(0x2c, 0x7a, 0x7b);
const QColor system(0x4a, 0x55, 0x68);
const QColor masterData(0x43, 0x41, 0x90);
const QColor opening(0x97, 0x5a, 0x16);

// One entry of the button table. Both strings are UTF-8 literals and are converted only when used.
// The name becomes the file name under tools/, so every name in the table must differ, or a later
// entry overwrites an earlier file.
struct ToolPicture
{
    const char *name;  // the file name: the action's name, else the button's caption
    const char *glyph; // the character drawn on it
    // Refers to one of the page colours above rather than holding a copy, so all the entries of
    // one page share the same colour object.
    const QColor &colour;
};

// Every tool button of Dobrelo's module pages, page by page.
const ToolPicture toolPictures[] = {
    {"actInputVoucher", "填", ledger},      {"actVoucherManager", "管", ledger}, {"actVoucherCheck", "核", ledger},
    {"actVoucherCashier", "签", ledger},    {"actVoucherCharger", "记", ledger}, {"actVoucherCheckOut", "结", ledger},
    {"取消结账", "消", ledger},             {"总账查询", "总", ledger},          {"明细账", "明", ledger},
    {"科目余额表", "余", ledger},
    {"actNewDebit", "借", receivables},     {"应收贷项", "贷", receivables},     {"actDebitList", "单", receivables},
    {"actDebitVoucher", "证", receivables}, {"应收账款查询", "查", receivables}, {"应收账龄分析", "龄", receivables},
    {"actNewCredit", "贷", payables},       {"应付借项", "借", payables},        {"actCreditCDSList", "单", payables},
    {"actCreditCDSVoucher", "证", payables}, {"应付账款查询", "查", payables},   {"应付账龄分析", "龄", payables},
    {"新建工资表", "新", wages},            {"actWageTableInput", "录", wages},  {"actWageSheet", "目", wages},
    {"actWageSheetVoucher", "证", wages},   {"工资表查询", "查", wages},         {"工资分摊", "摊", wages},
    {"actNewFixedAsset", "增", assets},     {"actReduceFixedAsset", "减", assets}, {"变动列表", "变", assets},
    {"固资卡片", "卡", assets},             {"工作量录入", "量", assets},        {"actFixedAssetVoucher", "证", assets},
    {"actFixedAssetDepreciation", "折", assets}, {"固定资产查询", "查", assets}, {"折旧清单", "清", assets},
    {"actUserManager", "用", system},       {"单位档案", "档", system},          {"开户行", "行", system},
    {"会计期间", "期", system},
    {"actAccountSUB", "科", masterData},    {"actCurrencyandRate", "币", masterData}, {"actVoucherKind", "类", masterData},
    {"actDepartment", "部", masterData},    {"职员类型", "型", masterData},      {"actPersonnel", "员", masterData},
    {"actArea", "地", masterData},          {"单位类型", "位", masterData},      {"actSupplier", "供", masterData},
    {"actClient", "客", masterData},        {"actPaymentMethod", "付", masterData}, {"actPaymentClause", "条", masterData},
    {"actFixedAssetKind", "资", masterData}, {"actFixedAssetChange", "变", masterData},
    {"ACTCourseSetOut", "初", opening},     {"固定资产期初", "固", opening},
};

// Side of each square button picture, in pixels. The card drawn on it is inset by 4 pixels at the
// sides and 3 at the top and bottom.
constexpr int toolSize = 48;

// A card in the page's colour with a folded corner and the glyph in white.
QImage toolPicture(const ToolPicture &picture)
{
    QImage image = look::canvas(toolSize, toolSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With toolSize 48, the card spans x 4 to 44 and y 3 to 45, leaving a transparent margin
    // around it.
    const QRectF card(4, 3, toolSize - 8, toolSize - 6);
    // Length of the cut top-right corner: the outline runs diagonally from (33, 3) to (44, 14)
    // instead of turning a square corner.
    const qreal fold = 11;
    QPainterPath outline;
    outline.moveTo(card.left() + 5, card.top());
    outline.lineTo(card.right() - fold, card.top());
    outline.lineTo(card.right(), card.top() + fold);
    outline.lineTo(card.right(), card.bottom() - 5);
    // The other three corners are rounded with 5-pixel quadratic curves, and each curve ends where
    // the next straight edge starts.
    outline.quadTo(card.right(), card.bottom(), card.right() - 5, card.bottom());
    outline.lineTo(card.left() + 5, card.bottom());
    outline.quadTo(card.left(), card.bottom(), card.left(), card.bottom() - 5);
    outline.lineTo(card.left(), card.top() + 5);
    outline.quadTo(card.left(), card.top(), card.left() + 5, card.top());
    // The gradient spans only the card's height, running from a lighter tint at the top to the
    // page colour itself at the bottom.
    QLinearGradient fill(0, card.top(), 0, card.bottom());
    fill.setColorAt(0, picture.colour.lighter(135));
    fill.setColorAt(1, picture.colour);
    painter.setPen(QPen(picture.colour.darker(130), 1));
    painter.setBrush(fill);
    painter.drawPath(outline);
    // The folded flap is a triangle over the cut corner. It is filled paler and keeps the card's
    // darker pen.
    QPainterPath corner;
    corner.moveTo(card.right() - fold, card.top());
    corner.lineTo(card.right() - fold, card.top() + fold);
    corner.lineTo(card.right(), card.top() + fold);
    corner.closeSubpath();
    painter.setBrush(picture.colour.lighter(170));
    painter.drawPath(corner);
    // Three faint white rules near the bottom, at y 39, 35 and 31, each leaving 6 pixels clear at
    // either side of the card.
    painter.setPen(QColor(255, 255, 255, 90));
    for (int line = 0; line < 3; ++line)
        painter.drawLine(QPointF(card.left() + 6, card.bottom() - 6 - line * 4),
                         QPointF(card.right() - 6, card.bottom() - 6 - line * 4));
    painter.setPen(Qt::white);
    painter.setFont(look::font(24, true));
    // The text box runs from y 5 to 41, so the centred glyph sits slightly above the card's middle
    // and clear of the rules.
    painter.drawText(card.adjusted(0, 2, 0, -4), Qt::AlignCenter, QString::fromUtf8(picture.glyph));
    return image;
}

// The title on the main window's sky-blue strip: a small ledger mark and the
// system's name, on the strip's own colour.
QImage titlePicture()
{
    // The strip is opaque and filled with its own sky blue, so no transparent canvas is used; 41
    // pixels is its full height.
    QImage image(420, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(135, 206, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 27-pixel rounded square, vertically centred in the strip (7 + 27 + 7), carrying three
    // white rules 6 pixels apart, starting 8 pixels below its top.
    const QRectF mark(12, 7, 27, 27);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1d, 0x5f, 0x9e));
    painter.drawRoundedRect(mark, 6, 6);
    painter.setPen(QPen(Qt::white, 2));
    for (int line = 0; line < 3; ++line)
        painter.drawLine(QPointF(mark.left() + 6, mark.top() + 8 + line * 6), QPointF(mark.right() - 6, mark.top() + 8 + line * 6));
    painter.setPen(QColor(0x10, 0x3a, 0x66));
    painter.setFont(look::font(20, true));
    painter.drawText(QRectF(50, 0, 150, 41), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("会计信息系统"));
    painter.setPen(QColor(0x1d, 0x5f, 0x9e));
    painter.setFont(look::font(13));
    // The subtitle box starts at x 186, which falls inside the name box (50 to 200), so the two
    // texts only stay apart while the bold name is short.
    painter.drawText(QRectF(186, 2, 230, 41), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("会计电算化实务操作练习"));
    return image;
}

} // namespace

namespace pictures {

bool drawDobreloPictures(const QString &dist)
{
    const QString folder = dist + QStringLiteral("/dsh/Image/");
    bool ok = look::save(titlePicture(), folder + QStringLiteral("title.png"));
    // `&& ok` sits on the right, so every save still runs after a failure, and the result is false
    // if any one of them failed.
    for (const ToolPicture &picture : toolPictures)
        ok = look::save(toolPicture(picture), folder + QStringLiteral("tools/") + QString::fromUtf8(picture.name)
                                                   + QStringLiteral(".png"))
             && ok;
    return ok;
}

} // namespace pictures
