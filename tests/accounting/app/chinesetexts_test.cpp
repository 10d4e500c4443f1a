// Dobrelo's box when an answer file cannot be written reads Chinese, with the
// file's path after the program's own sentence, under the program's title:
// shown for real (the dialog seam off) in the program's language and read
// from its widgets.
#include "answererror.h"
#include "answerfiles.h"
#include "chineselanguage.h"
#include "dialogs.h"
#include "dobreloapplication.h"
#include "errorbox.h"
#include "shownwindow.h"
#include "testenv.h"

#include <QDir>
#include <QMessageBox>
#include <cerrno>
#include <gtest/gtest.h>

TEST(ChineseTexts, TheAnswerFileFailureIsChinese)
{
    ASSERT_TRUE(chineselanguage::use());
    DobreloApplication::nameProgram();
    const QString question = testenv::makeTempFolder(QStringLiteral("chinese-texts")) + QStringLiteral("/q1/");
    ASSERT_TRUE(QDir().mkpath(question));
    // What a folder the learner may not write gives.
    answerfiles::testing::limitWrites(0, EPERM);
    QString message;
    try {
        answerfiles::write(question, {TAnswerRecord{QStringLiteral("VoucherCDS"), QStringLiteral("凭证数"),
                                                    QStringLiteral("6"), QStringLiteral("6")}});
    } catch (const AnswerError &error) {
        message = error.message();
    }
    answerfiles::testing::limitWrites(-1, 0);
    dialogs::testing::disable();
    QStringList texts;
    QString caption;
    const bool shown = shownwindow::whileShown([&] { showErrorBox(message); }, [&](QWidget *window) {
        ASSERT_NE(qobject_cast<QMessageBox *>(window), nullptr);
        texts = shownwindow::texts(window);
        caption = window->windowTitle();
        shownwindow::save(window, QStringLiteral("dobrelo-write-failure"));
    });
    dialogs::testing::enable();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(texts.contains(QStringLiteral("无法写入答案文件（没有写入权限）：") + question + QStringLiteral("q1a.txt")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("确定"))) << texts.join(u'|').toStdString();
    EXPECT_EQ(caption, QStringLiteral("会计信息系统"));
}
