// Tview: maximise and restore of a registered window, and module grid layouts.
#include "bitmapbutton.h"
#include "mainlinks.h"
#include "view.h"

#include "paths.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Loads a reference bitmap from the distribution's Image/Main folder; both this and shownFace
// convert to RGB32, so the comparison ignores the pixel format.
QImage face(const QString &name)
{
    return QImage(QStringLiteral(TESVORA_DIST_DIR "/Image/Main/") + name).convertToFormat(QImage::Format_RGB32);
}

QImage shownFace(const TBitmapButton &button)
{
    return button.Picture().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ViewTest, MaximiseTwiceRestoresTheNormalWindow)
{
    // Tview finds its bitmaps under the program folder; it is pointed at the distribution here and
    // reset at the end of the test.
    winpath::testing::setProgramFolder(QStringLiteral(TESVORA_DIST_DIR));
    QWidget form(nullptr, Qt::FramelessWindowHint);
    auto *norBtn = new TBitmapButton(&form);
    // initAllFace gives the frameless form its fixed normal size and centres it on the primary
    // screen; on a 1920x1080 screen that is position (457, 212).
    Tview::initAllFace(&form);
    EXPECT_EQ(form.size(), QSize(1006, 656));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form.pos(), QPoint((screen.width() - 1006) / 2, (screen.height() - 656) / 2));
    form.show();
    const QRect normal = form.geometry();
    int relayouts = 0;
    // Registers the form with its maximise/restore button and a relayout callback; the callback
    // only counts calls, so each toggle can be checked to relayout exactly once.
    mainlinks::setFaceWindow(mainlinks::MainWindow, {&form, norBtn, [&] { ++relayouts; }});

    // The first toggle maximises: the state becomes 2, the button shows the restore face, the
    // maximum size is capped to the available area, and the geometry reaches that area
    // asynchronously, hence the wait of up to two seconds.
    Tview::chageMainFaceOfDiffWinstate(mainlinks::MainWindow);
    EXPECT_EQ(Tview::isMaxStateTure(&form), 2);
    EXPECT_EQ(shownFace(*norBtn), face(QStringLiteral("norBtn.bmp")));
    EXPECT_EQ(form.maximumSize(), QGuiApplication::primaryScreen()->availableGeometry().size());
    EXPECT_EQ(relayouts, 1);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.geometry() == area; }, 2000));

    // The second toggle restores state 1, puts the other bitmap back on the button, and returns
    // the form to the geometry it had before maximising.
    Tview::chageMainFaceOfDiffWinstate(mainlinks::MainWindow);
    EXPECT_EQ(Tview::isMaxStateTure(&form), 1);
    EXPECT_EQ(shownFace(*norBtn), face(QStringLiteral("最大化.bmp")));
    EXPECT_EQ(relayouts, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.geometry() == normal; }, 2000));

    form.showMinimized();
    Tview::chageMainFaceOfDiffWinstate(mainlinks::MainWindow); // minimised: nothing
    EXPECT_EQ(relayouts, 2);
    // An empty entry unregisters the form before it is destroyed, so no later call reaches a
    // dangling window.
    mainlinks::setFaceWindow(mainlinks::MainWindow, {});
    winpath::testing::setProgramFolder(QString());
}

// fill rebuilds the model, gives the grid a width of 1000 and sets every column to 77 px. A width
// still at 77 after a layout call therefore shows that the layout left that column alone.
class GridTest : public ::testing::Test
{
protected:
    void fill(int rows, int columns)
    {
        model_.clear();
        model_.setColumnCount(columns);
        model_.setRowCount(rows);
        grid_.setModel(&model_);
        grid_.resize(1000, 300);
        for (int c = 0; c < columns; ++c)
            grid_.setColumnWidth(c, 77);
    }

    QList<int> widths() const
    {
        QList<int> result;
        for (int c = 0; c < model_.columnCount(); ++c)
            result.append(grid_.columnWidth(c));
        return result;
    }

    QStandardItemModel model_;
    QTableView grid_;
    QWidget panel_;
};

TEST_F(GridTest, QuestionBankColumns)
{
    fill(3, 5);
    // The question-bank layout splits the 1000 px as 50 + 620 + 100 + 100 + 130.
    Tview::chagekstkFrameFace(&grid_);
    EXPECT_EQ(widths(), QList<int>({50, 620, 100, 100, 130}));
}

TEST_F(GridTest, AGridWithoutRowsKeepsItsWidths)
{
    // With no rows, neither layout touches the column widths, but the home-page layout still
    // stretches the panel to the grid's width.
    fill(0, 5);
    Tview::chagekstkFrameFace(&grid_);
    Tview::chageIndexFrameFace(&grid_, &panel_);
    EXPECT_EQ(widths(), QList<int>({77, 77, 77, 77, 77}));
    EXPECT_EQ(panel_.width(), 1000); // the home page's panel always takes the width
}

TEST_F(GridTest, HomePageHidesItsLastColumn)
{
    fill(2, 5);
    Tview::chageIndexFrameFace(&grid_, &panel_);
    // 40 + 160 + 640 + 160 fill the 1000 px, so the fifth column is hidden rather than given a
    // width.
    EXPECT_EQ(widths().mid(0, 4), QList<int>({40, 160, 640, 160}));
    EXPECT_TRUE(grid_.isColumnHidden(4));
}

TEST_F(GridTest, FavouritesScrollBarShowsOnlyForMoreRowsThanLines)
{
    QWidget scBtn;
    // The button starts at (5, 40), so its move is visible when the grid needs a scroll bar.
    scBtn.move(5, 40);
    fill(0, 3);
    Tview::chagewdscFrameFace(&grid_, &panel_, &scBtn);
    // Zero rows fit in the visible lines: no scroll bar, the panel copies the grid's size and the
    // button stays put.
    EXPECT_EQ(grid_.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(panel_.size(), grid_.size());
    EXPECT_EQ(scBtn.x(), 5);

    fill(200, 3);
    Tview::chagewdscFrameFace(&grid_, &panel_, &scBtn);
    // 200 rows exceed the visible lines, so the scroll bar is forced on, the columns share 50 +
    // 850 + 100, and the button moves to x 840 while keeping its y.
    EXPECT_EQ(grid_.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(widths(), QList<int>({50, 850, 100}));
    EXPECT_EQ(scBtn.pos(), QPoint(840, 40));
}

TEST_F(GridTest, AGridWithoutModelIsLeftAlone)
{
    // Without a model, and with a null grid, both layouts return early; the policy is still the
    // default, ScrollBarAsNeeded.
    grid_.resize(1000, 300);
    Tview::chagewgzxFrameFace(&grid_, &panel_);
    Tview::chageyhbjFrameFace(nullptr, &panel_);
    EXPECT_EQ(grid_.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

} // namespace
