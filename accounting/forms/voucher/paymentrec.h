#pragma once
#include <QString>

// The auxiliary data of one voucher entry line; what the two values mean
// follows the line's account (payment method and bill number on the bank
// account, department and staff member on other receivables, the customer on
// advances received).
struct PAYMENTREC {
    QString PAYMENT;
    QString BILLNO;
};
