#pragma once
// Answering a modal form through the dialog seam: the form is shown, worked
// as the learner would and its own result returned.
#include "dialogs.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>
#include <functional>

// Answers the next modal form with work done on the shown form, when it is of
// class Form (any other form fails the test and is answered 2); the answer is
// the form's own result.
template <class Form>
void answerModal(std::function<void(Form &)> work)
{
    dialogs::testing::queueModal([work](QDialog *dialog) {
        auto *shown = qobject_cast<Form *>(dialog);
        if (!shown) {
            ADD_FAILURE() << "unexpected form " << dialog->metaObject()->className();
            return 2;
        }
        shown->setResult(0);
        shown->show();
        QApplication::setActiveWindow(shown);
        work(*shown);
        const int result = shown->result();
        shown->hide();
        return result;
    });
}
