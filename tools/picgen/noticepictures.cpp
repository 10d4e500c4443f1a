/*
 * Draws the three exam notice screens as opaque 1024 by 720 PNGs, notice1 to notice3, one per
 * subject. notice paints the gradient band, the heading and the footer strip. rules builds the
 * seven lines of text for a subject, and drawRules lays them out, numbered, on a white card
 * between the band and the footer.
 */
#include "look.h"
#include "pictures.h"

#include <QPainter>
#include <QStringList>

namespace {

// The notice fits the smallest screen the practice program accepts
// (1024 x 720); its buttons sit at top 661 on the light strip at the bottom.
const int noticeWidth = 1024;
const int noticeHeight = 720;
const int bandHeight = 110;
const int footerTop = 640;

struct Notice
{
    const char *subject;
    const char *questionTypes;
};

// Only the first two lines depend on the subject; the other five are the same in every notice.
QStringList rules(const Notice &notice)
{
    return {
        QStringLiteral("本场考试科目：") + QString::fromUtf8(notice.subject) + QStringLiteral("。"),
        QStringLiteral("试卷题型：") + QString::fromUtf8(notice.questionTypes) + QStringLiteral("。"),
        QStringLiteral("试卷由系统从题库中随机抽取，每次进入考场的试卷都不相同。"),
        QStringLiteral("考试开始后计时器自动计时，考试时间到时系统自动交卷。"),
        QStringLiteral("答题过程中可通过右侧答题卡查看作答情况，并跳转到任意一题。"),
        QStringLiteral("交卷后系统自动批阅并给出成绩，本次考试记入“考试记录”，可随时回顾。"),
        QStringLiteral("点击“开始考试”进入本科目考试；点击“结束考试”退出全真考场。"),
    };
}

void drawRules(QPainter &painter, const QStringList &lines)
{
    // The card runs from x 96 to 928 and from y 150 to 600, leaving 40 pixels below the band and
    // 40 above the footer.
    const QRectF card(96, bandHeight + 40, noticeWidth - 192, footerTop - bandHeight - 80);
    painter.setPen(QPen(look::rule, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 10, 10);
    painter.setFont(look::font(24, true));
    painter.setPen(look::titleTop);
    painter.drawText(QRectF(card.left() + 40, card.top() + 24, card.width() - 80, 36), Qt::AlignLeft,
                     QStringLiteral("考生须知"));
    painter.fillRect(QRectF(card.left() + 40, card.top() + 66, 64, 3), look::accent);
    painter.setFont(look::font(18));
    // Lines start at y 242 and step by 48. The seventh line ends at 560 (530 + 30), but an eighth
    // would end at 608, past the card's bottom at 600.
    qreal y = card.top() + 92;
    for (int i = 0; i < lines.size(); ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::accent);
        painter.drawEllipse(QRectF(card.left() + 40, y + 3, 24, 24));
        painter.setPen(Qt::white);
        // The fonts are set again on every pass because the number badge and the line text use
        // different fonts.
        painter.setFont(look::font(14, true));
        painter.drawText(QRectF(card.left() + 40, y + 3, 24, 24), Qt::AlignCenter, QString::number(i + 1));
        painter.setPen(look::text);
        painter.setFont(look::font(18));
        painter.drawText(QRectF(card.left() + 78, y, card.width() - 118, 30), Qt::AlignLeft | Qt::AlignVCenter,
                         lines.at(i));
        y += 48;
    }
}

QImage notice(const Notice &subject)
{
    // RGB32 has no alpha, so the whole picture is painted opaque, starting with the page colour.
    QImage image(noticeWidth, noticeHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), look::page);
    look::fillVertical(painter, QRectF(0, 0, noticeWidth, bandHeight), 0, bandHeight, look::titleTop,
                       look::titleBottom);
    painter.setPen(Qt::white);
    painter.setFont(look::font(34, true));
    painter.drawText(QRectF(0, 18, noticeWidth, 48), Qt::AlignCenter,
                     QString::fromUtf8(subject.subject) + QStringLiteral(" · 全真考场"));
    painter.setFont(look::font(16));
    painter.setPen(QColor(0xe6, 0xf4, 0xf5));
    painter.drawText(QRectF(0, 66, noticeWidth, 28), Qt::AlignCenter, QStringLiteral("请仔细阅读以下须知，准备好后开始考试"));
    drawRules(painter, rules(subject));
    painter.fillRect(QRectF(0, footerTop, noticeWidth, noticeHeight - footerTop), QColor(0xe8, 0xef, 0xf3));
    painter.fillRect(QRectF(0, footerTop, noticeWidth, 1), look::rule);
    return image;
}

} // namespace

namespace pictures {

bool drawNotices(const QString &dist)
{
    const Notice notices[] = {
        {"会计基础", "单项选择题、多项选择题、判断题、计算分析题"},
        {"财经法规", "单项选择题、多项选择题、判断题、不定项选择题"},
        {"会计电算化", "单项选择题、多项选择题、判断题、综合题、实务操作题"},
    };
    bool ok = true;
    // The count matches the three notices, and the file numbers start at 1.
    for (int i = 0; i < 3; ++i)
        ok = look::save(notice(notices[i]),
                        dist + QStringLiteral("/Image/kclogin/notice%1.png").arg(i + 1)) && ok;
    return ok;
}

} // namespace pictures
