// The practice window's look: the tool-bar pictures of the program folder and
// the layout when the window is maximised within the work area and back.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "desktop.h"
#include "dialogs.h"
#include "kevro.h"
#include "messagehook.h"
#include "trainksbjform.h"
#include "trainresultform.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <memory>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

class LayoutTest : public TrainFixture
{
protected:
    // The window's components against its current size, card shown or not.
    void expectLaidOut(bool cardShown)
    {
        const int w = form->width(), below = form->height() - 68;
        EXPECT_EQ(form->Image1->width(), w);
        EXPECT_EQ(w - form->closeBtn->x(), 24);
        EXPECT_EQ(form->closeBtn->x() - form->minBtn->x(), 40);
        EXPECT_EQ(form->Panel1->width(), w);
        EXPECT_EQ(w - form->pyBtn->x(), 120);
        EXPECT_EQ(form->pyBtn->x() - form->xsdaBtn->x(), 5 * 86);
        const int pageWidth = cardShown ? w - 212 : w;
        EXPECT_EQ(form->WebBrowser1->geometry(), QRect(0, 68, pageWidth, below));
        EXPECT_EQ(form->Panel4->geometry(), QRect(0, 68, pageWidth, below));
        // The operation panel lays out its page and grid when it is next shown.
        form->Panel4->show();
        EXPECT_EQ(form->WebBrowser2->width(), pageWidth);
        EXPECT_EQ(form->strngrd1->geometry().bottom(), below - 3);
        form->Panel4->hide();
        if (!cardShown)
            return;
        EXPECT_EQ(form->Panel2->geometry(), QRect(w - 212, 68, 212, below));
        EXPECT_EQ(form->quesSBox->height(), below - 60);
        EXPECT_EQ(form->Panel5->y() + form->Panel5->height(), below);
        EXPECT_EQ(form->OnePageCol, (below - 60 - 20) / 28);
    }
};

TEST_F(LayoutTest, ToolBarFacesArePicturesOfFourFramesInTheProgramFolder)
{
    for (const char *name : {"py", "jg", "cxdt", "xsda", "ycda", "xstk", "yctk", "dtjg", "calc", "ymsz"}) {
        QPixmap face;
        ASSERT_TRUE(face.load(TKevro::getFileSource(QStringLiteral("Image\\Main\\%1.bmp").arg(QLatin1String(name)))))
            << name;
        EXPECT_EQ(face.size(), QSize(4 * 80, 30)) << name;
    }
    // The window shows the files, not faces drawn for missing pictures.
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    QPixmap grade;
    ASSERT_TRUE(grade.load(TKevro::getFileSource(QStringLiteral("Image\\Main\\py.bmp"))));
    EXPECT_EQ(form->pyBtn->Picture().toImage().convertToFormat(QImage::Format_RGB32),
              grade.toImage().convertToFormat(QImage::Format_RGB32));
    form->closeBtnClick();
}

TEST_F(LayoutTest, MaximisedTheBarsSpanTheWindowAndThePageAndCardFillIt)
{
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    expectLaidOut(true);
    const QSize normal = form->size();
    const QRect area = desktop::workArea();

    form->norBtnClick();
    ASSERT_TRUE(waitFor([&] { return form->geometry() == area; }, 2000));
    expectLaidOut(true);
    EXPECT_GT(form->OnePageCol, (586 - 60 - 20) / 28);
    form->yctkBtnClick();
    expectLaidOut(false);
    form->yctkBtnClick();
    expectLaidOut(true);

    form->norBtnClick();
    ASSERT_TRUE(waitFor([&] { return form->size() == normal; }, 2000));
    expectLaidOut(true);
    form->closeBtnClick();
}

// The run and its dialogs open in the middle of the 1280 x 1024 screen.
TEST_F(LayoutTest, TheWindowAndItsResultsOpenInTheMiddleOfTheScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(form->geometry(), QRect((1280 - 1004) / 2, (1024 - 654) / 2, 1004, 654));

    answer(QStringLiteral("cjfg-201-001"), QStringLiteral("A"));
    QRect results;
    dialogs::testing::queueModal([&](QDialog *shown) {
        shown->show();
        results = shown->geometry();
        shown->hide();
        return 1;
    });
    form->pyBtnClick();
    ASSERT_FALSE(results.isEmpty());
    EXPECT_EQ(results.center(), QRect(0, 0, 1280, 1024).center()) << results.x() << "," << results.y();

    // Dragged away, the window comes back to the middle for the next run.
    form->closeBtnClick();
    form->move(0, 0);
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    EXPECT_EQ(form->pos(), QPoint((1280 - 1004) / 2, (1024 - 654) / 2));
    form->closeBtnClick();
}

// Before the first run the grade button already shows its disabled face.
TEST_F(LayoutTest, TheFirstRunStartsWithTheGradeButtonDisabled)
{
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_FALSE(form->pyBtn->isEnabled());
    EXPECT_EQ(form->pyBtn->State(), bsDisable);
    answer(QStringLiteral("cjfg-201-001"), QStringLiteral("A"));
    EXPECT_TRUE(form->pyBtn->isEnabled());
    EXPECT_EQ(form->pyBtn->State(), bsNormal);
    form->closeBtnClick();
}

// The main window drops right clicks until the first run takes the
// application's hook over; from then on context menus open again.
TEST_F(LayoutTest, AfterTheFirstRunTheNoteEditorOpensItsContextMenu)
{
    messagehook::setApplicationHook([](QObject *, QEvent *event) {
        return event->type() == QEvent::ContextMenu;
    });
    TtrainKsbjForm editor;
    editor.show();
    // A menu opened by the click is up (or has run its loop) by the time a
    // timer started before it fires.
    const auto menuOpens = [&] {
        const auto looked = std::make_shared<bool>(false);
        const auto opened = std::make_shared<bool>(false);
        QTimer::singleShot(0, [looked, opened] {
            *looked = true;
            if (QWidget *popup = QApplication::activePopupWidget()) {
                *opened = qobject_cast<QMenu *>(popup) != nullptr;
                popup->close();
            }
        });
        QWidget *memo = editor.Memo1->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), memo->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(memo, &click);
        EXPECT_TRUE(QTest::qWaitFor([looked] { return *looked; }, 5000));
        return *opened;
    };
    EXPECT_FALSE(menuOpens());

    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    form->closeBtnClick();
    EXPECT_TRUE(menuOpens());
    messagehook::setApplicationHook(nullptr);
}
