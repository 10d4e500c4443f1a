#pragma once
#include "trainmainform.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class TDbCtrlForm;
class Tctl;

// An answer that is not the right one: "B" where the right one starts with A, else "A".
inline QString wrongKeys(const QString &right)
{
    return right.startsWith(QLatin1Char('A')) ? QStringLiteral("B") : QStringLiteral("A");
}

// A copy of the built program folder with the shipped bank, its database form
// and controller, and one practice window per test.
class TrainFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // "(\"id\",...)" of every question of a chapter.
    static QString chapterIds(int CID);
    // The run parameters of a practice of every question of a chapter.
    static void setChapterRun(int CID);
    // The run parameters of a new random exam of a subject.
    static void setExamRun(const QString &subject);
    // One row of Exam_QuesContent (or any single-row select), column -> text.
    static QMap<QString, QString> row(const QString &sql, const QVariantList &values = {});
    static QMap<QString, QString> question(const QString &QCID);
    static int count(const QString &sql, const QVariantList &values = {});

    // Sets the run parameters of a run and shows the window until its page is filled.
    void startRun(const QString &title, bool show = true);
    bool waitLoaded();
    static bool waitFor(const std::function<bool()> &done, int milliseconds = 30000);
    // Clicks the options of a question in the page (one click per key).
    void answer(const QString &QCID, const QString &keys);
    QVariant evaluate(const QString &expression);
    // The colour covering most of a card button as the card paints it.
    QColor paintedColour(const QWidget *button);
    // Chooses a colour scheme in the page-settings dialog with a click on its item.
    void chooseColourScheme(bool eyeCare);

    static QString folder;
    static std::unique_ptr<TDbCtrlForm> db;
    static std::unique_ptr<Tctl> controller;
    std::unique_ptr<TtrainMainForm> form;
};
