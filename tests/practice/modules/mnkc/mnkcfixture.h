#pragma once
#include "testenv.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class TDbCtrlForm;
class Tctl;
class TtrainMainForm;

// A program folder with the exam-room bank of fixture/questionbank (top-level,
// child and grandchild subjects, fixed papers, random-paper rows, a composite
// with three sub-questions), the built pages and pictures, its database form,
// the controller and a practice window. Each test starts from a fresh bank.
class MnkcFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static void exec(const QString &sql, const QVariantList &values = {});
    static QString value(const QString &sql, const QVariantList &values = {});
    // The rows of a select, each row's columns joined by "|".
    static QStringList rows(const QString &sql, const QVariantList &values = {});

    // Waits in an event loop until done() holds; false on timeout.
    static bool waitFor(const std::function<bool()> &done, int milliseconds = 30000);
    // While `start` runs: as soon as the practice window shows its loaded
    // page, runs `during` and then closes the window. Returns the runs seen.
    int practise(const std::function<void()> &start, const std::function<void()> &during = {});
    // Clicks an option of a question in the practice window's page.
    static void answer(const QString &QCID, const QString &key);

    static QString folder;
    static std::unique_ptr<TDbCtrlForm> db;
    static std::unique_ptr<Tctl> controller;
    static std::unique_ptr<TtrainMainForm> train;
};

QSet<QString> asSet(const QStringList &ids);
// The ids of an idString or quesIdList, in order.
QStringList idsOf(const QString &text);
