#pragma once
#include "testenv.h"

#include <QSet>
#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

class TDbCtrlForm;
class Tctl;
class TtrainMainForm;

// A program folder with the small question bank of fixture/questionbank, the
// built question pages and pictures, its database form, the controller and a
// practice window. Each test starts from a fresh copy of the bank.
class KstkFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the shared connection.
    static void exec(const QString &sql, const QVariantList &values = {});
    static QString value(const QString &sql, const QVariantList &values = {});
    // Sets a question's result (0 unanswered, 1 right, 2 wrong) and favourite flag.
    static void setQuestion(const QString &QCID, int AnsROrW, int CollRecord = 0);

    static QString folder;
    static std::unique_ptr<TDbCtrlForm> db;
    static std::unique_ptr<Tctl> controller;
    static std::unique_ptr<TtrainMainForm> train;
};

QSet<QString> asSet(const QStringList &ids);
