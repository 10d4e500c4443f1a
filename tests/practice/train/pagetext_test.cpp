// Stored question texts reach the question page and the operation panel's
// page whole, whatever blanks, quotes, backslashes, breaks or tags they hold.
#include "trainfixture.h"
#include "../pagetexts.h"

#include "dialogs.h"
#include "trainrun.h"
#include "uniquery.h"
#include "dbctrl.h"
#include "webbrowser.h"

#include <QFrame>
#include <QStringList>

namespace {

class PageTextTest : public TrainFixture
{
protected:
    void TearDown() override
    {
        // The bank is the suite's: every changed text goes back.
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            setTitle(it.key(), it.value());
        TrainFixture::TearDown();
    }

    static void setTitle(const QString &QCID, const QString &html)
    {
        TUniQuery query(&db->UniCtn);
        query.setSQL(QStringLiteral("update Exam_QuesContent set TitleHTML=? where QCID=?"), {html, QCID});
        query.execute();
    }

    void changeTitle(const QString &QCID, const QString &html)
    {
        if (!kept.contains(QCID))
            kept.insert(QCID, question(QCID).value(QStringLiteral("TitleHTML")));
        setTitle(QCID, html);
    }

    // What the element shows, once the page has drawn it.
    static QVariant probe(WebBrowser *page, const QString &selector)
    {
        QVariant shown;
        waitFor([&] {
            page->execScript(pagetexts::probeScript(selector));
            shown = page->pageVariable(QStringLiteral("__probe"));
            return !shown.isNull() && shown.isValid();
        }, 10000);
        return shown;
    }

    QMap<QString, QString> kept;
};

// The practice window's two pages: the question page with the stems of a
// chapter's questions, and the operation panel beside the card with an
// operation question's task.
TEST_F(PageTextTest, BothPagesOfThePracticeWindowShowTheTextsAsStored)
{
    // Questions of one chapter that stand alone, one per text.
    const QString standAlone = QStringLiteral("ParentID='' and TypeNo in (1,2,3)");
    const int chapter = row(QStringLiteral("select CID, count(*) as n from Exam_QuesContent where ") + standAlone
                            + QStringLiteral(" group by CID order by n desc limit 1"))
                            .value(QStringLiteral("CID"))
                            .toInt();
    QStringList ids;
    TUniQuery query(&db->UniCtn);
    query.setSQL(QStringLiteral("select QCID from Exam_QuesContent where CID=? and ") + standAlone
                     + QStringLiteral(" order by Priority"),
                 {chapter});
    query.execute();
    for (query.first(); !query.eof() && ids.size() < int(std::size(pagetexts::texts)); query.next())
        ids << query.fieldAsString(QStringLiteral("QCID"));
    ASSERT_EQ(ids.size(), int(std::size(pagetexts::texts)));
    for (int i = 0; i < ids.size(); ++i)
        changeTitle(ids.at(i), QString::fromUtf8(pagetexts::texts[i].stored));
    setChapterRun(chapter);
    startRun(QStringLiteral("练习"));
    ASSERT_TRUE(waitLoaded());
    for (int i = 0; i < ids.size(); ++i) {
        form->gotoQuestion(ids.at(i));
        const QVariant shown = probe(form->WebBrowser1, QStringLiteral("#q_%1 .stem").arg(ids.at(i)));
        EXPECT_TRUE(pagetexts::shownWhole(shown, pagetexts::texts[i])) << "question page: " << pagetexts::texts[i].name;
    }
    form->closeBtnClick();

    // The task of an operation question, on the panel beside the card.
    const QString operation = QStringLiteral("kjdsh-303-016");
    form = std::make_unique<TtrainMainForm>();
    setChapterRun(303);
    startRun(QStringLiteral("第三章 实务操作"));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    for (const pagetexts::PageText &text : pagetexts::texts) {
        changeTitle(operation, QString::fromUtf8(text.stored));
        form->gotoQuestion(operation);
        ASSERT_FALSE(form->Panel4->isHidden());
        const QVariant shown = probe(form->WebBrowser2, QStringLiteral("#content"));
        EXPECT_TRUE(pagetexts::shownWhole(shown, text)) << "operation panel: " << text.name;
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
    form->closeBtnClick();
}

} // namespace
