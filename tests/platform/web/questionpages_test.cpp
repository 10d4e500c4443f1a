/*
 * Runs the program's question, result and single-question pages inside a real WebBrowser and
 * checks what they draw and which command addresses they send back. A QuestionPageTest loads
 * test.htm, calls the page's Load with a sections JSON and an isWX flag, then empties the recorded
 * commands, so each test sees only what its own scripts cause. Scripts go in through execScript.
 * Values come back through evaluate or pageVariable, and commandTails cuts each address down to
 * its part from the "*" on. LongRunPageTest builds runs of many questions to check the drawing
 * that goes on after Load has returned.
 */
#include "browserfixture.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace {

// Ends with a slash, so a page name can be appended directly.
const QString pagesFolder = QStringLiteral(TESVORA_DIST_DIR "/css/");

// The sections JSON as the practice window hands it to the page: one line.
QString sectionsJson()
{
    QFile file(QStringLiteral(WEB_FIXTURES "/sections.json"));
    // If the fixture cannot be opened, an empty array is loaded, and the tests then fail on their
    // counts.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("[]");
    // The text is spliced into a "Load(%1,%2);" script as a literal argument.
    return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\n'));
}

// The same questions as a review run sees them, with stored answers and results.
QString reviewJson(const QMap<QString, QPair<QString, QString>> &stored)
{
    // QJsonArray and QJsonObject hand out copies. Each changed object must therefore be written
    // back at every level: sub-question into SonList, question into List, section into the array.
    QJsonArray sections = QJsonDocument::fromJson(sectionsJson().toUtf8()).array();
    // Takes the question by value and returns the changed copy. An id not in stored keeps the
    // fixture's own doAnswer and RorW.
    const auto apply = [&](QJsonObject question) {
        const QString id = question.value(QStringLiteral("QCID")).toString();
        if (stored.contains(id)) {
            question[QStringLiteral("doAnswer")] = stored[id].first;
            question[QStringLiteral("RorW")] = stored[id].second;
        }
        return question;
    };
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        QJsonObject sectionObject = section->toObject();
        QJsonArray list = sectionObject.value(QStringLiteral("List")).toArray();
        for (auto entry = list.begin(); entry != list.end(); ++entry) {
            QJsonObject question = apply(entry->toObject());
            QJsonArray sons = question.value(QStringLiteral("SonList")).toArray();
            for (auto son = sons.begin(); son != sons.end(); ++son)
                *son = apply(son->toObject());
            question[QStringLiteral("SonList")] = sons;
            *entry = question;
        }
        sectionObject[QStringLiteral("List")] = list;
        *section = sectionObject;
    }
    // Compact output keeps the JSON on one line, like sectionsJson.
    return QString::fromUtf8(QJsonDocument(sections).toJson(QJsonDocument::Compact));
}

QString clickOption(const QString &qcid, const QString &key)
{
    // Clicks the input whose value is the option key inside the question's #q_ block. If no option
    // matches, querySelector gives null and the script throws, so execScript reports a failure.
    // Clicking a checkbox twice unchecks it again.
    return QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(qcid, key);
}

QString clickTool(const QString &qcid, int index)
{
    // Indexes the .tool buttons in the question's #top_ block. In ActionsOnAQuestionAreReported,
    // index 0, 1 and 2 send shoucang, biji and CuoTiFanKui.
    return QStringLiteral("document.querySelectorAll('#top_%1 .tool')[%2].click();").arg(qcid).arg(index);
}

QJsonArray parseArray(const QVariant &text)
{
    // Text that is not a JSON array gives an empty array, so a size check fails rather than
    // anything crashing.
    return QJsonDocument::fromJson(text.toString().toUtf8()).array();
}

QJsonObject entryFor(const QJsonArray &data, const QString &id)
{
    // Returns the first entry with a matching ID. A missing id gives an empty object, whose fields
    // read as empty strings in the checks.
    for (const auto &value : data)
        if (value.toObject().value(QStringLiteral("ID")).toString() == id)
            return value.toObject();
    return {};
}

} // namespace

class QuestionPageTest : public BrowserFixture
{
protected:
    // isWX is pasted into the call unquoted, so "0" or "1" arrives as a number. The ASSERTs here
    // leave only this helper, not the calling test, so a failed load still lets the test's own
    // checks run and fail.
    void loadQuestions(const QString &json, const QString &isWX)
    {
        ASSERT_TRUE(load(pagesFolder + QStringLiteral("test.htm")));
        ASSERT_TRUE(browser->execScript(QStringLiteral("Load(%1,%2);").arg(json, isWX)))
            << browser->lastScriptError().toStdString();
        // Dropping what Load itself reported lets every expected command list start from the
        // test's own actions.
        commands.clear();
    }

    // Answers: two right, one wrong, one sub-question of each composite, one cleared.
    void answerSome()
    {
        // All clicks run in one script and in this order. AnsweringReportsEveryChangeOfAnAnswer
        // expects one NowAnswer per click, with arg 0 on the second click, which unchecks
        // t-comp-28-2's only answer.
        ASSERT_TRUE(browser->execScript(
            clickOption(QStringLiteral("t-single-1"), QStringLiteral("A"))              // wrong
            + clickOption(QStringLiteral("t-multi-1"), QStringLiteral("A"))
            + clickOption(QStringLiteral("t-multi-1"), QStringLiteral("B"))
            + clickOption(QStringLiteral("t-multi-1"), QStringLiteral("D"))             // right
            + clickOption(QStringLiteral("t-judge-1"), QStringLiteral("B"))             // right
            + clickOption(QStringLiteral("t-case-9-3"), QStringLiteral("A"))            // wrong (AC)
            + clickOption(QStringLiteral("t-calc-11-1"), QStringLiteral("A"))           // right
            + clickOption(QStringLiteral("t-comp-28-2"), QStringLiteral("C"))
            + clickOption(QStringLiteral("t-comp-28-2"), QStringLiteral("C"))));        // cleared again
    }
};

TEST_F(QuestionPageTest, LoadShowsEverySectionAndEveryQuestionType)
{
    // isWX "0" is a practice run whose fixture carries no stored answers for these checks.
    loadQuestions(sectionsJson(), QStringLiteral("0"));

    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.section-head').length")).toInt(), 7);
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#sec_4 .section-title').textContent")).toString(),
              QStringLiteral("四、不定项选择题"));
    // Eight numbered questions; composites hold their sub-questions.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.question').length")).toInt(), 8);
    // A composite counts once as a .question. Its sub-questions are the .item elements inside its
    // #top_ block: three for t-case-9 and three for t-comp-28.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#top_t-case-9 .item').length")).toInt(), 3);
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#top_t-comp-28 .item').length")).toInt(), 3);
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#top_t-op-27 .q-number').textContent")).toString(),
              QStringLiteral("8."));

    // The input type is set per sub-question. For example, t-case-9-1 uses radio buttons while
    // t-case-9-2 and t-case-9-3 use checkboxes, each with three options.
    const struct { const char *qcid; const char *inputType; int options; } table[] = {
        {"t-single-1", "radio", 4}, {"t-multi-1", "checkbox", 4}, {"t-judge-1", "radio", 2},
        {"t-case-9-1", "radio", 3}, {"t-case-9-2", "checkbox", 3}, {"t-case-9-3", "checkbox", 3},
        {"t-calc-11-1", "radio", 2}, {"t-calc-11-2", "checkbox", 3},
        {"t-comp-28-1", "radio", 2}, {"t-comp-28-2", "checkbox", 4}, {"t-comp-28-3", "radio", 2},
    };
    for (const auto &row : table) {
        // The ids are ASCII, so QLatin1String is enough to splice them into the selector.
        const QString selector = QStringLiteral("#q_%1 input[type=%2]").arg(QLatin1String(row.qcid),
                                                                            QLatin1String(row.inputType));
        EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('%1').length").arg(selector)).toInt(),
                  row.options) << row.qcid;
    }
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#top_t-op-27 .start-button').textContent")).toString(),
              QStringLiteral("开始答题"));
    // Stored favourite and note show on the buttons.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#top_t-single-2 .tool')[0].textContent")).toString(),
              QStringLiteral("★ 已收藏"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#top_t-single-2 .tool')[1].textContent")).toString(),
              QStringLiteral("查看笔记"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#top_t-single-1 .tool')[1].textContent")).toString(),
              QStringLiteral("添加笔记"));
}

TEST_F(QuestionPageTest, QuestionTextIsDecodedForDisplayAndNeverRunAsScript)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    const QString stem = evaluate(QStringLiteral("document.querySelector('#q_t-single-2 .stem').innerText")).toString();
    // The fixture's stem must come out with double and single quotes and a line break before
    // "第二行".
    EXPECT_TRUE(stem.contains(QStringLiteral("\"借\"和'贷'"))) << stem.toStdString();
    EXPECT_TRUE(stem.contains(QStringLiteral("\n第二行"))) << stem.toStdString();
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_t-single-2 .option .text').textContent")).toString(),
              QStringLiteral("\"有借必有贷\""));

    // AllDisplay('block') shows the analysis before its b element is clicked. The hacked globals
    // checked next would exist only if some handler carried in the question text had run.
    EXPECT_TRUE(browser->execScript(QStringLiteral("AllDisplay('block');"
        "document.querySelector('#q_t-single-2 .analysis b').dispatchEvent(new MouseEvent('click'));")));
    EXPECT_EQ(evaluate(QStringLiteral("[typeof window.hacked, typeof window.hacked2, typeof window.hacked3].join()"))
                  .toString(), QStringLiteral("undefined,undefined,undefined"));
    // No script element or inline onerror or onclick attribute may survive anywhere inside #paper.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#paper script, #paper [onerror], #paper [onclick]')"
                                      ".length")).toInt(), 0);
}

TEST_F(QuestionPageTest, AnsweringReportsEveryChangeOfAnAnswer)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    answerSome();
    EXPECT_EQ(commandTails(), (QStringList{
        QStringLiteral("*QCID=t-single-1#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-multi-1#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-multi-1#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-multi-1#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-judge-1#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-case-9-3#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-calc-11-1#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-comp-28-2#cmd=NowAnswer#arg=1"),
        QStringLiteral("*QCID=t-comp-28-2#cmd=NowAnswer#arg=0"),
    }));
    // Clicking the text of an option answers as well.
    commands.clear();
    // Index 2 is the third option's text. The checked test below confirms this answered C.
    EXPECT_TRUE(browser->execScript(QStringLiteral("document.querySelectorAll('#q_t-case-9-1 .option .text')[2].click();")));
    EXPECT_EQ(commandTails(), QStringList{QStringLiteral("*QCID=t-case-9-1#cmd=NowAnswer#arg=1")});
    EXPECT_TRUE(evaluate(QStringLiteral("document.querySelector('#q_t-case-9-1 input[value=C]').checked")).toBool());
}

TEST_F(QuestionPageTest, PiYueGradesAndTheProgramReadsTheGradingWhileHandlingItsReport)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    answerSome();
    commands.clear();

    // The practice window reads mySuperData while it handles the "piyue" report.
    QString readInHandler;
    // Connected after the fixture's own slot, so commands already holds the piyue address when
    // this runs. Reading mySuperData here shows the page fills it before it sends the report.
    QObject::connect(browser.get(), &WebBrowser::commandNavigation, [&](const QString &address) {
        if (address.contains(QStringLiteral("#cmd=piyue#")))
            readInHandler = browser->pageVariable(QStringLiteral("mySuperData")).toString();
    });
    // Exactly one address follows, with an empty QCID and arg 0.
    ASSERT_TRUE(browser->execScript(QStringLiteral("PiYue(0)")));
    EXPECT_EQ(commandTails(), QStringList{QStringLiteral("*QCID=#cmd=piyue#arg=0")});

    const QJsonArray data = parseArray(readInHandler);
    // The 13 entries are the 4 ordinary questions, the 8 sub-questions and the operation question.
    // The three composite parents get no entry of their own.
    ASSERT_EQ(data.size(), 13); // 4 ordinary + 8 sub-questions + 1 operation question
    // As this table reads, AnsROrW "1" is right, "2" wrong and "0" unanswered. t-case-9-3 answered
    // only A, against AC, and counts wrong. t-comp-28-2 was answered and then cleared, so it
    // counts as not done. Each sub-question carries its own type: t-case-9-1 is "1" while
    // t-case-9-3 is "4".
    const struct { const char *id; const char *type; const char *isDo; const char *result; const char *answer; } table[] = {
        {"t-single-1", "1", "1", "2", "A"},  {"t-single-2", "1", "0", "0", ""},
        {"t-multi-1", "2", "1", "1", "ABD"}, {"t-judge-1", "3", "1", "1", "B"},
        {"t-case-9-1", "1", "0", "0", ""},   {"t-case-9-3", "4", "1", "2", "A"},
        {"t-calc-11-1", "3", "1", "1", "A"}, {"t-calc-11-2", "4", "0", "0", ""},
        {"t-comp-28-2", "2", "0", "0", ""},  {"t-op-27", "27", "0", "0", ""},
    };
    for (const auto &row : table) {
        const QJsonObject entry = entryFor(data, QLatin1String(row.id));
        EXPECT_EQ(entry.value(QStringLiteral("type")).toString(), QLatin1String(row.type)) << row.id;
        EXPECT_EQ(entry.value(QStringLiteral("IsDo")).toString(), QLatin1String(row.isDo)) << row.id;
        EXPECT_EQ(entry.value(QStringLiteral("AnsROrW")).toString(), QLatin1String(row.result)) << row.id;
        EXPECT_EQ(entry.value(QStringLiteral("Answer")).toString(), QLatin1String(row.answer)) << row.id;
    }
    // QJsonObject keys come back sorted. The check therefore fixes the set of five fields, not the
    // order the page writes them in.
    EXPECT_EQ(data.first().toObject().keys(),
              (QStringList{"AnsROrW", "Answer", "ID", "IsDo", "type"}));

    // Graded: answers and analyses show, the answers are fixed, the verdict is given.
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.querySelector('#q_t-judge-1 .answer-box')).display"))
                  .toString(), QStringLiteral("block"));
    // The first input of the question stands for all of them: after grading, answers can no longer
    // be changed.
    EXPECT_TRUE(evaluate(QStringLiteral("document.querySelector('#q_t-single-1 input').disabled")).toBool());
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_t-single-1 .verdict').textContent")).toString(),
              QStringLiteral("你的答案：A　回答错误"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_t-single-2 .verdict').textContent")).toString(),
              QStringLiteral("未作答"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_t-judge-1 .right-answer').textContent")).toString(),
              QStringLiteral("错误"));
    // After grading, the operation question's start button is disabled too.
    EXPECT_TRUE(evaluate(QStringLiteral("document.querySelector('#top_t-op-27 .start-button').disabled")).toBool());
}

TEST_F(QuestionPageTest, ReReadShowsTheQuestionsUnanswered)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    answerSome();
    ASSERT_TRUE(browser->execScript(QStringLiteral("PiYue(0)")));
    ASSERT_TRUE(browser->execScript(QStringLiteral("ReRead()")));

    // ReRead clears every choice and every lock in the paper.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#paper input:checked').length")).toInt(), 0);
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#paper input:disabled').length")).toInt(), 0);
    // The grading data is reset to an empty array.
    EXPECT_EQ(browser->pageVariable(QStringLiteral("mySuperData")).toString(), QStringLiteral("[]"));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.querySelector('#q_t-judge-1 .answer-box')).display"))
                  .toString(), QStringLiteral("none"));

    // A new round grades only what is answered now.
    commands.clear();
    // B is t-single-1's right answer, as AllDisplayShowsAndHidesAnswersAndAnalyses shows.
    ASSERT_TRUE(browser->execScript(clickOption(QStringLiteral("t-single-1"), QStringLiteral("B")) + QStringLiteral("PiYue(0);")));
    EXPECT_EQ(commandTails(), (QStringList{QStringLiteral("*QCID=t-single-1#cmd=NowAnswer#arg=1"),
                                           QStringLiteral("*QCID=#cmd=piyue#arg=0")}));
    const QJsonArray data = parseArray(browser->pageVariable(QStringLiteral("mySuperData")));
    // The new round grades B right. t-multi-1's earlier answer, wiped by ReRead, no longer counts.
    EXPECT_EQ(entryFor(data, QStringLiteral("t-single-1")).value(QStringLiteral("AnsROrW")).toString(), QStringLiteral("1"));
    EXPECT_EQ(entryFor(data, QStringLiteral("t-multi-1")).value(QStringLiteral("IsDo")).toString(), QStringLiteral("0"));
}

TEST_F(QuestionPageTest, TimeUpShowsTheEndWithoutAGradingReport)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    // PiYue(1) sends no command, yet it shows the notice, locks the answers and still fills
    // mySuperData with all 13 entries.
    ASSERT_TRUE(browser->execScript(QStringLiteral("PiYue(1)")));
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_FALSE(evaluate(QStringLiteral("document.getElementById('notice').hidden")).toBool());
    EXPECT_TRUE(evaluate(QStringLiteral("document.querySelector('#q_t-single-1 input').disabled")).toBool());
    EXPECT_EQ(parseArray(browser->pageVariable(QStringLiteral("mySuperData"))).size(), 13);
    // ReRead hides the notice again.
    ASSERT_TRUE(browser->execScript(QStringLiteral("ReRead()")));
    EXPECT_TRUE(evaluate(QStringLiteral("document.getElementById('notice').hidden")).toBool());
}

TEST_F(QuestionPageTest, ActionsOnAQuestionAreReported)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    // t-single-1 is clicked twice, so its favourite goes on and then off again. t-single-2 starts
    // as a favourite, shown as "★ 已收藏" in LoadShowsEverySectionAndEveryQuestionType, so its first
    // click sends 0. A composite such as t-case-9 reports under its own id.
    ASSERT_TRUE(browser->execScript(
        clickTool(QStringLiteral("t-single-1"), 0) + clickTool(QStringLiteral("t-single-1"), 0)
        + clickTool(QStringLiteral("t-single-2"), 0) + clickTool(QStringLiteral("t-case-9"), 1)
        + clickTool(QStringLiteral("t-multi-1"), 2)
        + QStringLiteral("document.querySelector('#top_t-op-27 .start-button').click();")));
    EXPECT_EQ(commandTails(), (QStringList{
        QStringLiteral("*QCID=t-single-1#cmd=shoucang#arg=1"),
        QStringLiteral("*QCID=t-single-1#cmd=shoucang#arg=0"),
        QStringLiteral("*QCID=t-single-2#cmd=shoucang#arg=0"),
        QStringLiteral("*QCID=t-case-9#cmd=biji#arg="),
        QStringLiteral("*QCID=t-multi-1#cmd=CuoTiFanKui#arg="),
        QStringLiteral("*QCID=t-op-27#cmd=ActionStart#arg="),
    }));

    // An argument of 1 switches the note button to "查看笔记", and 0 switches it back to "添加笔记".
    ASSERT_TRUE(browser->execScript(QStringLiteral("IsBiJiNull(\"t-case-9\",1)")));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#top_t-case-9 .tool')[1].textContent")).toString(),
              QStringLiteral("查看笔记"));
    ASSERT_TRUE(browser->execScript(QStringLiteral("IsBiJiNull(\"t-case-9\",0)")));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#top_t-case-9 .tool')[1].textContent")).toString(),
              QStringLiteral("添加笔记"));
}

TEST_F(QuestionPageTest, LocationCallsScrollAndCauseOneNavigationEventEach)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    // Each location call must cause exactly one recorded address and leave the scrolled target at
    // the top, within a pixel.
    ASSERT_TRUE(browser->execScript(QStringLiteral("locationGo(\"t-judge-1\")")));
    EXPECT_EQ(commands.size(), 1);
    EXPECT_NEAR(evaluate(QStringLiteral("document.getElementById('top_t-judge-1').getBoundingClientRect().top")).toDouble(),
                0.0, 1.0);
    ASSERT_TRUE(browser->execScript(QStringLiteral("locationBIDGo(\"2\")")));
    EXPECT_EQ(commands.size(), 2);
    EXPECT_NEAR(evaluate(QStringLiteral("document.getElementById('sec_2').getBoundingClientRect().top")).toDouble(),
                0.0, 1.0);
    // The page address is still test.htm afterwards, so the moves do not replace the loaded page.
    EXPECT_EQ(browser->url(), QUrl::fromLocalFile(pagesFolder + QStringLiteral("test.htm")));
}

// The window hands the page the focus as the first stop of its focus order
// when it is shown: that stop is the paper, so that a key meant for scrolling
// never presses a control.
TEST_F(QuestionPageTest, ThePaperComesFirstInTheFocusOrder)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    // Keys go to the focus proxy when the browser has one, because that widget takes the input.
    QWidget *target = browser->focusProxy() ? browser->focusProxy() : browser.get();
    const QString focused = QStringLiteral("document.activeElement ? document.activeElement.id || "
                                           "document.activeElement.className : ''");
    QTest::keyClick(target, Qt::Key_Tab);
    // The result of the wait is not asserted. A timeout shows up in the check that follows.
    QTest::qWaitFor([&] { return !evaluate(focused).toString().isEmpty(); }, 20000);
    EXPECT_EQ(evaluate(focused).toString(), QStringLiteral("paper"));
    // A control pressed by the key would report during the key's default
    // action; a timer started by the key's last listener runs after it.
    ASSERT_TRUE(browser->execScript(QStringLiteral(
        "window.keyDone = false; window.addEventListener('keyup', function () {"
        " setTimeout(function () { window.keyDone = true; }, 0); });")));
    // Any command a pressed control sent would arrive during the key's default action. keyDone is
    // set only after that, so an empty commands list at this point means no control was pressed.
    QTest::keyClick(target, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(QStringLiteral("window.keyDone")).toBool(); }, 20000));
    EXPECT_TRUE(commands.isEmpty());
}

TEST_F(QuestionPageTest, AllDisplayShowsAndHidesAnswersAndAnalyses)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    // Answers stay hidden until AllDisplay("block") is called.
    const QString display = QStringLiteral("getComputedStyle(document.querySelector('#q_t-single-1 .answer-box')).display");
    EXPECT_EQ(evaluate(display).toString(), QStringLiteral("none"));
    ASSERT_TRUE(browser->execScript(QStringLiteral("AllDisplay(\"block\")")));
    EXPECT_EQ(evaluate(display).toString(), QStringLiteral("block"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_t-single-1 .right-answer').textContent")).toString(),
              QStringLiteral("B"));
    ASSERT_TRUE(browser->execScript(QStringLiteral("AllDisplay(\"none\")")));
    EXPECT_EQ(evaluate(display).toString(), QStringLiteral("none"));
}

TEST_F(QuestionPageTest, DisplaySettingsApply)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    ASSERT_TRUE(browser->execScript(QStringLiteral("setfontSize(\"20\");SetFontFamily(\"宋体\");SetBackGroundColor(\"#F1FDF1\")")));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.querySelector('.stem')).fontSize")).toString(),
              QStringLiteral("20px"));
    const QString family = evaluate(QStringLiteral("getComputedStyle(document.body).fontFamily")).toString();
    // Either quoting of the family name is accepted. The fallback list must also include WenQuanYi
    // Micro Hei.
    EXPECT_TRUE(family.startsWith(QStringLiteral("宋体, ")) || family.startsWith(QStringLiteral("\"宋体\", ")))
        << family.toStdString();
    EXPECT_TRUE(family.contains(QStringLiteral("WenQuanYi Micro Hei"))) << family.toStdString();
    // "#F1FDF1" reads back as rgb(241, 253, 241).
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(241, 253, 241)"));
}

TEST_F(QuestionPageTest, AReviewRunShowsTheStoredAnswersAndResults)
{
    const QMap<QString, QPair<QString, QString>> stored{
        {QStringLiteral("t-single-1"), {QStringLiteral("A"), QStringLiteral("2")}},
        {QStringLiteral("t-multi-1"), {QStringLiteral("ABD"), QStringLiteral("1")}},
        {QStringLiteral("t-case-9-2"), {QStringLiteral("AB"), QStringLiteral("1")}},
    };
    // isWX "1" is a review run. Loading it sends no commands, shows the stored answers as checked
    // and locked, and prefills mySuperData.
    loadQuestions(reviewJson(stored), QStringLiteral("1"));
    EXPECT_TRUE(commands.isEmpty());

    // Each input's name holds its question id after a seven-character prefix, which slice(7)
    // strips.
    EXPECT_EQ(evaluate(QStringLiteral("Array.from(document.querySelectorAll('#paper input:checked'))"
                                      ".map(function (i) { return i.name.slice(7) + ':' + i.value; }).join()"))
                  .toString(),
              QStringLiteral("t-single-1:A,t-multi-1:A,t-multi-1:B,t-multi-1:D,t-case-9-2:A,t-case-9-2:B"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_t-single-1 .verdict').textContent")).toString(),
              QStringLiteral("你的答案：A　回答错误"));
    EXPECT_TRUE(evaluate(QStringLiteral("document.querySelector('#q_t-multi-1 input').disabled")).toBool());

    const QJsonArray data = parseArray(browser->pageVariable(QStringLiteral("mySuperData")));
    EXPECT_EQ(entryFor(data, QStringLiteral("t-case-9-2")).value(QStringLiteral("AnsROrW")).toString(), QStringLiteral("1"));
    EXPECT_EQ(entryFor(data, QStringLiteral("t-single-1")).value(QStringLiteral("AnsROrW")).toString(), QStringLiteral("2"));
    // t-judge-1 has nothing stored, so it reads as not done.
    EXPECT_EQ(entryFor(data, QStringLiteral("t-judge-1")).value(QStringLiteral("IsDo")).toString(), QStringLiteral("0"));
}

TEST_F(QuestionPageTest, RendersReadablyAt1006x656)
{
    loadQuestions(sectionsJson(), QStringLiteral("0"));
    ASSERT_TRUE(browser->execScript(QStringLiteral("setfontSize(\"14\");SetFontFamily(\"宋体\");SetBackGroundColor(\"#F1FDF1\");")
        + clickOption(QStringLiteral("t-single-1"), QStringLiteral("B"))
        + clickOption(QStringLiteral("t-single-2"), QStringLiteral("B"))));
    // The page must need no horizontal scrolling at the fixture's width of 1006.
    EXPECT_EQ(evaluate(QStringLiteral("document.documentElement.scrollWidth <= window.innerWidth")).toBool(), true);

    // Give the compositor a frame, then look at what is on screen.
    QImage image;
    // Grabs until the bottom-left pixel shows the background colour, that is, until a painted
    // frame has reached the widget.
    QTest::qWaitFor(
        [&] {
            image = browser->grab().toImage();
            return image.pixelColor(5, image.height() - 5) == QColor(0xF1, 0xFD, 0xF1);
        },
        20000);
    ASSERT_EQ(image.size(), QSize(1006, 656));
    EXPECT_EQ(image.pixelColor(5, image.height() - 5), QColor(0xF1, 0xFD, 0xF1));
    // Samples every second pixel in each direction. More than 500 samples with gray below 100
    // means text was drawn.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 500); // text is drawn
    // When TESVORA_SCREENSHOT is set, the grab is saved to that path.
    const QByteArray target = qgetenv("TESVORA_SCREENSHOT");
    if (!target.isEmpty())
        image.save(QString::fromLocal8Bit(target));
}

// Records every address a page asks for.
class RequestRecorder : public QWebEngineUrlRequestInterceptor
{
public:
    // Set on the page's profile, so it sees each address the page requests.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override { urls << info.requestUrl(); }
    QList<QUrl> urls;
};

// Question text from a crafted backup: a box that tries to cover the page with
// a false reference answer, a style with an escaped url( and images that climb
// out of the page's folder. The text keeps its harmless look, stays in its own
// part, and nothing outside the program folder is asked for.
TEST_F(QuestionPageTest, CraftedQuestionTextStaysInItsPartAndLoadsNothingOutside)
{
    RequestRecorder recorder;
    // The profile keeps only a pointer to the stack recorder. It is cleared again before the
    // recorded addresses are checked.
    browser->page()->profile()->setUrlRequestInterceptor(&recorder);
    const QString crafted = QStringLiteral(
        "<div title=\"cover\" style=\"position:fixed;top:0;left:0;width:100%;height:2000px;z-index:9999;"
        "margin-top:-300px;transform:scale(3);background-color:#ffffff\">参考答案：D</div>"
        "<p title=\"look\" style=\"color:rgb(1, 2, 3);font-weight:bold;background:u\\72 l(../../../escaped-a.png)\">文字</p>"
        "<span id=\"escaped\" style=\"background-image:u\\72 l('../../../escaped-b.png');"
        "list-style-image:url(../../../escaped-c.png)\">x</span>"
        "<img id=\"up\" src=\"../../../outside-a.png\"><img id=\"back\" src=\"..\\..\\outside-b.png\">"
        "<img id=\"encoded\" src=\"%2e%2e/%2e%2e/outside-c.png\"><img id=\"absolute\" src=\"file:///outside-d.png\">"
        "<img id=\"own\" src=\"own.png?x=1\">");
    // Thinking repeats the title, so the crafted text also appears in the analysis.
    const auto question = [](const QString &qcid, const QString &title) {
        return QJsonObject{{"QCID", qcid}, {"ParentID", ""}, {"TypeNo", 1}, {"Difficulty", 1}, {"TitleHTML", title},
                           {"TitleText", ""}, {"rightAnswer", "B"}, {"SearchContent", ""}, {"Thinking", title},
                           {"JsonStr", "{\"options\":[{\"key\":\"A\",\"text\":\"甲\"},{\"key\":\"B\",\"text\":\"乙\"}]}"},
                           {"CollRecord", 0}, {"Record", ""}, {"IsWX", "0"}, {"testID", "0"}, {"doAnswer", ""},
                           {"RorW", "0"}, {"SID", "1"}, {"QuesScore", "0"}, {"SonList", QJsonArray()}};
    };
    // Desc, TitleHTML and Thinking together hold three copies of the crafted text. The test
    // expects all three inside a .question-text.
    const QJsonObject section{{"BID", 1}, {"TypeName", QStringLiteral("单项选择题")}, {"Desc", crafted},
                              {"TypeNo", "1"},
                              {"List", QJsonArray{question(QStringLiteral("craft-1"), crafted),
                                                  question(QStringLiteral("plain-2"), QStringLiteral("<p>第二题</p>"))}}};
    loadQuestions(QString::fromUtf8(QJsonDocument(QJsonArray{section}).toJson(QJsonDocument::Compact)),
                  QStringLiteral("0"));
    // Showing the analyses lays out the third copy. The wait until every image is complete or
    // failed means all their requests have been made before anything is checked.
    ASSERT_TRUE(browser->execScript(QStringLiteral("AllDisplay('block');")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(QStringLiteral("Array.from(document.images).every(function (i) { return i.complete; })"))
                  .toBool(); },
        10000));

    // The cover is an ordinary box inside the question's stem, which paints
    // nothing outside itself; the next question is what lies at its place.
    EXPECT_EQ(evaluate(QStringLiteral(
                  "(function () { var c = document.querySelector('#top_craft-1 .stem [title=cover]');"
                  "  var s = getComputedStyle(c); return [s.position, s.zIndex, s.transform, s.marginTop].join(); })()"))
                  .toString(),
              QStringLiteral("static,auto,none,0px"));
    // The cover must stay inside its stem's box on the top, left and right.
    EXPECT_EQ(evaluate(QStringLiteral(
                  "(function () { var c = document.querySelector('#top_craft-1 .stem [title=cover]').getBoundingClientRect();"
                  "  var p = document.querySelector('#top_craft-1 .stem').getBoundingClientRect();"
                  "  return c.top >= p.top && c.left >= p.left && c.right <= p.right; })()"))
                  .toBool(), true);
    // paint containment keeps whatever the stem's content draws inside the stem.
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.querySelector('#top_craft-1 .stem')).contain"))
                  .toString(), QStringLiteral("paint"));
    EXPECT_EQ(evaluate(QStringLiteral("Array.from(document.querySelectorAll('#paper [title=cover]')).filter(function (c) {"
                                      "  return c.closest('.question-text') !== null; }).length")).toInt(), 3);
    // After scrolling the second question into view, the point inside its stem must hit that
    // question, not a cover above it.
    ASSERT_TRUE(browser->execScript(QStringLiteral("document.getElementById('top_plain-2').scrollIntoView();")));
    EXPECT_EQ(evaluate(QStringLiteral(
                  "(function () { var r = document.querySelector('#top_plain-2 .stem').getBoundingClientRect();"
                  "  var hit = document.elementFromPoint(r.left + 5, r.top + r.height / 2);"
                  "  return hit !== null && hit.closest('#top_plain-2') !== null; })()"))
                  .toBool(), true);

    // The harmless look is kept; no style anywhere brings a picture.
    EXPECT_EQ(evaluate(QStringLiteral("(function () { var s = getComputedStyle(document.querySelector('#top_craft-1 [title=look]'));"
                                      "  return [s.color, s.fontWeight].join(); })()")).toString(),
              QStringLiteral("rgb(1, 2, 3),700"));
    // No element in the paper may keep a background or list-style image, escaped url( included.
    EXPECT_EQ(evaluate(QStringLiteral("Array.from(document.querySelectorAll('#paper *')).filter(function (e) {"
                                      "  var s = getComputedStyle(e);"
                                      "  return s.backgroundImage !== 'none' || s.listStyleImage !== 'none'; }).length"))
                  .toInt(), 0);

    // Images only from the page's own folder.
    const QString ownImage = QUrl::fromLocalFile(pagesFolder + QStringLiteral("own.png")).toString();
    // Each copy has five images, yet only three img elements keep a src at all, one per copy. Each
    // of those is own.png made absolute in the pages folder and without its query.
    EXPECT_EQ(evaluate(QStringLiteral("Array.from(document.querySelectorAll('#paper img[src]'))"
                                      ".map(function (i) { return i.getAttribute('src'); }).join('|')")).toString(),
              QStringList(3, ownImage).join(QLatin1Char('|')));
    // Cleared before the addresses are read, so the list stops growing and the profile holds no
    // pointer once the recorder is gone.
    browser->page()->profile()->setUrlRequestInterceptor(nullptr);
    const QString programFolder = QUrl::fromLocalFile(QStringLiteral(TESVORA_DIST_DIR "/")).toString();
    // A non-empty list shows that the recorder actually saw the page's own requests.
    ASSERT_FALSE(recorder.urls.isEmpty());
    // Only data: addresses or addresses under the program folder may have been requested.
    for (const QUrl &url : recorder.urls)
        EXPECT_TRUE(url.scheme() == QLatin1String("data") || url.toString().startsWith(programFolder))
            << url.toString().toStdString();
}

// A run longer than the first screen: the page draws the rest after Load has
// returned, and nothing the program or the learner does may depend on when.
class LongRunPageTest : public QuestionPageTest
{
protected:
    // One section of single-choice questions "long-1" ... "long-<n>"; the
    // stored answer and result go to the questions given.
    static QString longRun(int n, const QMap<int, QPair<QString, QString>> &stored = {})
    {
        QJsonArray list;
        for (int i = 1; i <= n; ++i) {
            // A question without a stored pair is unanswered, with RorW "0". The keys of stored
            // are 1-based question numbers.
            const QPair<QString, QString> answer = stored.value(i, {QString(), QStringLiteral("0")});
            list.append(QJsonObject{
                {"QCID", QStringLiteral("long-%1").arg(i)}, {"ParentID", ""}, {"TypeNo", 1}, {"Difficulty", 1},
                {"TitleHTML", QStringLiteral("<p>第%1题</p>").arg(i)}, {"TitleText", ""}, {"rightAnswer", "B"},
                {"SearchContent", ""}, {"Thinking", ""},
                {"JsonStr", "{\"options\":[{\"key\":\"A\",\"text\":\"甲\"},{\"key\":\"B\",\"text\":\"乙\"}]}"},
                {"CollRecord", 0}, {"Record", ""}, {"IsWX", "0"}, {"testID", "0"}, {"doAnswer", answer.first},
                {"RorW", answer.second}, {"SID", "1"}, {"QuesScore", "0"}, {"SonList", QJsonArray()}});
        }
        const QJsonObject section{{"BID", 1}, {"TypeName", QStringLiteral("单项选择题")}, {"Desc", ""},
                                  {"TypeNo", "1"}, {"List", list}};
        return QString::fromUtf8(QJsonDocument(QJsonArray{section}).toJson(QJsonDocument::Compact));
    }

    int questionsInPage() { return evaluate(QStringLiteral("document.querySelectorAll('.question').length")).toInt(); }

    bool waitForAll(int n)
    {
        // Waits up to four seconds for at least n questions and then requires exactly n, so
        // questions left over from a replaced run fail the check.
        return QTest::qWaitFor([&] { return questionsInPage() >= n; }, 4000) && questionsInPage() == n;
    }
};

TEST_F(LongRunPageTest, QuestionsNotYetDrawnAreGradedMovedToAndDrawnAsGraded)
{
    ASSERT_TRUE(load(pagesFolder + QStringLiteral("test.htm")));
    // In one script, so that none of the rest is drawn in between: the card moves
    // to a question further down, which is answered, and the run is graded.
    ASSERT_TRUE(browser->execScript(
        QStringLiteral("Load(%1,0); window.drawnAtLoad = document.querySelectorAll('.question').length;").arg(longRun(300))
        + clickOption(QStringLiteral("long-1"), QStringLiteral("B"))
        + QStringLiteral("locationGo(\"long-200\");"
                         "window.topAfterMove = document.getElementById('top_long-200').getBoundingClientRect().top;")
        + clickOption(QStringLiteral("long-200"), QStringLiteral("A"))
        + QStringLiteral("window.drawnAtGrading = document.querySelectorAll('.question').length; PiYue(0);")))
        << browser->lastScriptError().toStdString();
    // Fewer than 300 questions drawn, both at Load and at grading, proves the rest is drawn later.
    EXPECT_LT(evaluate(QStringLiteral("drawnAtLoad")).toInt(), 300);
    EXPECT_LT(evaluate(QStringLiteral("drawnAtGrading")).toInt(), 300);
    // Moving to long-200 before it would otherwise be drawn still lands it at the top.
    EXPECT_NEAR(evaluate(QStringLiteral("topAfterMove")).toDouble(), 0.0, 1.0);

    // Grading takes every question, drawn or not.
    EXPECT_EQ(commandTails().last(), QStringLiteral("*QCID=#cmd=piyue#arg=0"));
    const QJsonArray data = parseArray(browser->pageVariable(QStringLiteral("mySuperData")));
    // Grading covers all 300 questions. long-1 was answered B and is right, long-200 was answered
    // A and is wrong, and long-290 was never drawn before grading and is not done.
    ASSERT_EQ(data.size(), 300);
    EXPECT_EQ(entryFor(data, QStringLiteral("long-1")).value(QStringLiteral("AnsROrW")).toString(), QStringLiteral("1"));
    EXPECT_EQ(entryFor(data, QStringLiteral("long-200")).value(QStringLiteral("AnsROrW")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(entryFor(data, QStringLiteral("long-290")).value(QStringLiteral("IsDo")).toString(), QStringLiteral("0"));

    // What is drawn afterwards shows the grading, locked.
    ASSERT_TRUE(waitForAll(300));
    // long-290, drawn after the grading, shows as unanswered and locked.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_long-290 .verdict').textContent")).toString(),
              QStringLiteral("未作答"));
    EXPECT_TRUE(evaluate(QStringLiteral("document.querySelector('#q_long-290 input').disabled")).toBool());
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_long-200 .verdict').textContent")).toString(),
              QStringLiteral("你的答案：A　回答错误"));
}

TEST_F(LongRunPageTest, AReviewShowsStoredAnswersOnLaterQuestionsAndANewLoadReplacesTheRun)
{
    ASSERT_TRUE(load(pagesFolder + QStringLiteral("test.htm")));
    // A review run in which only question 250 has a stored answer, B, marked right with "1".
    ASSERT_TRUE(browser->execScript(QStringLiteral("Load(%1,1); window.drawnAtLoad = "
                                                   "document.querySelectorAll('.question').length;")
                                        .arg(longRun(300, {{250, {QStringLiteral("B"), QStringLiteral("1")}}}))));
    // long-250 is not yet drawn at load, yet mySuperData already holds its stored result.
    EXPECT_LT(evaluate(QStringLiteral("drawnAtLoad")).toInt(), 250);
    const QJsonArray data = parseArray(browser->pageVariable(QStringLiteral("mySuperData")));
    EXPECT_EQ(entryFor(data, QStringLiteral("long-250")).value(QStringLiteral("AnsROrW")).toString(),
              QStringLiteral("1"));
    ASSERT_TRUE(waitForAll(300));
    // Once drawn, long-250 shows B checked and the verdict "回答正确".
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_long-250 input:checked').value")).toString(),
              QStringLiteral("B"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_long-250 .verdict').textContent")).toString(),
              QStringLiteral("你的答案：B　回答正确"));

    // A new run loaded while the last one is still being drawn holds only its
    // own questions, also once every step the last one had scheduled has run:
    // its longest wait is a frame or 100 ms, then a timer.
    ASSERT_TRUE(browser->execScript(QStringLiteral("Load(%1,0); Load(%2,0); window.staleStepsRun = false;"
                                                   "setTimeout(function () { setTimeout(function () {"
                                                   " window.staleStepsRun = true; }, 0); }, 101);")
                                        .arg(longRun(300), longRun(40))));
    // The first of the two new Loads replaces the review, and the second replaces the first. Only
    // the 40 questions of the last run may appear.
    ASSERT_TRUE(waitForAll(40));
    // staleStepsRun is set by a timer queued after 101 ms, so it runs after every step the
    // replaced runs could still have pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(QStringLiteral("window.staleStepsRun")).toBool(); }, 20000));
    EXPECT_EQ(questionsInPage(), 40);
    // Neither the review's answers nor its locks may carry into the new run.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#paper input:checked, #paper input:disabled').length"))
                  .toInt(), 0);
}

// Uses the fixture as it is, on testResult.html.
class ResultPageTest : public BrowserFixture
{
};

TEST_F(ResultPageTest, ShowsTheStatisticsWithTheTitleWord)
{
    ASSERT_TRUE(load(pagesFolder + QStringLiteral("testResult.html")));
    // Two type rows and a total row named 合计. Counts, scores and rates are passed as strings.
    const QString results = QStringLiteral(
        "[{\"type\":\"单项选择题\",\"sumNum\":\"2\",\"RNum\":\"1\",\"WNum\":\"1\",\"NNum\":\"0\",\"sumScore\":\"2\",\"score\":\"1\",\"rate\":\"50\"},"
        "{\"type\":\"不定项选择题(共1大题,3小题)\",\"sumNum\":\"3\",\"RNum\":\"2\",\"WNum\":\"0\",\"NNum\":\"1\",\"sumScore\":\"6\",\"score\":\"4\",\"rate\":\"100\"},"
        "{\"type\":\"合计\",\"sumNum\":\"5\",\"RNum\":\"3\",\"WNum\":\"1\",\"NNum\":\"1\",\"sumScore\":\"8\",\"score\":\"5\",\"rate\":\"75\"}]");
    // The arguments are the rows, the background colour, the font and the title word, which leads
    // both the title and the summary.
    ASSERT_TRUE(browser->execScript(QStringLiteral("Load(%1,\"#F1FDF1\",\"宋体\",\"本章\");").arg(results)))
        << browser->lastScriptError().toStdString();

    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('title').textContent")).toString(),
              QStringLiteral("本章答题结果"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#rows tr').length")).toInt(), 3);
    // The total row's cells in order, with "%" appended to the rate.
    EXPECT_EQ(evaluate(QStringLiteral("Array.from(document.querySelectorAll('#rows tr.total td'))"
                                      ".map(function (c) { return c.textContent; }).join('|')")).toString(),
              QStringLiteral("合计|5|3|1|1|8|5|75%"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#rows td').textContent")).toString(),
              QStringLiteral("单项选择题"));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(241, 253, 241)"));
    // The summary is built from the total row: rate 75, score 5 of a sumScore of 8.
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('summary').textContent")).toString(),
              QStringLiteral("本章正确率 75%，得分 5 / 8"));
}

class SingleQuestionPageTest : public BrowserFixture
{
};

TEST_F(SingleQuestionPageTest, ShowsOneBodyInTheChosenLook)
{
    ASSERT_TRUE(load(pagesFolder + QStringLiteral("kszn.htm")));
    // The body carries text with markers and an img whose onerror would set window.hacked.
    ASSERT_TRUE(browser->execScript(QStringLiteral(
        "setBodyHtml(\"<p>填制凭证：(velkorkejiA)收款(velkorkejiA)</p><img src=x onerror=window.hacked=1>\")")));
    ASSERT_TRUE(browser->execScript(QStringLiteral("setfont(12,\"宋体\",\"#F1FDF1\")")));
    // Only the expected text remains, with no trace of the img. window.hacked being undefined
    // below shows its onerror never ran.
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('content').innerText.trim()")).toString(),
              QStringLiteral("填制凭证：'收款'"));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.getElementById('content')).fontSize")).toString(),
              QStringLiteral("12px"));
    EXPECT_EQ(evaluate(QStringLiteral("typeof window.hacked")).toString(), QStringLiteral("undefined"));

    // The exam guide sends an empty colour: the background stays.
    ASSERT_TRUE(browser->execScript(QStringLiteral("setfont(16,\"宋体\",\"\")")));
    // An empty colour leaves the earlier background as it was, while the font size still changes
    // to 16.
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(241, 253, 241)"));
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.getElementById('content')).fontSize")).toString(),
              QStringLiteral("16px"));
}
