#pragma once
#include "../support/sharedfolder.h"
#include "tdm.h"
#include "tvoucherform.h"

#include <QDir>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// A data module with its initial data, a fresh editor over it, and a
// temporary program folder for VoucherCDS.cds, started from a shared folder
// that must stay untouched. Message boxes go to the seam.
class VoucherFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts one entry line into the grid as a caller would.
    void fillLine(int row, const QString &summary, const QString &account, const QString &debit,
                  const QString &credit);
    // Chooses an account for a line through the account list, as the learner does.
    void chooseAccount(int row, const QString &account);

    QString savedFile() const { return program + QStringLiteral("VoucherCDS.cds"); }
    // The rows of VoucherCDS.cds as the data-packet reader gives them, keyed by field.
    std::vector<std::map<QString, QVariant>> savedRows() const;
    // The rows VoucherCDS holds now, keyed by field.
    std::vector<std::map<QString, QVariant>> dataSetRows() const;

    TDM dm;
    std::unique_ptr<TvoucherForm> form;
    QString program; // ends with '/'
    SharedFolder shared;
};
