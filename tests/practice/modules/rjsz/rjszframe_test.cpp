// The settings page: loading what config.ini holds (also when it holds
// nonsense), saving, restoring the defaults and a config.ini that cannot be
// written.
#include "rjszframe.h"

#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder holding a fresh copy of the shipped config.ini, and the
// program folder points there.
class RjszFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = testenv::makeTempFolder(QStringLiteral("rjsz"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVORA_DIST_DIR "/config.ini"), iniName()));
        // Owner read and write are set so the frame can save into the copied file whatever mode it
        // was copied with.
        QFile::setPermissions(iniName(), QFile::ReadOwner | QFile::WriteOwner);
        winpath::testing::setProgramFolder(folder_);
        dialogs::testing::enable();
        dialogs::testing::clear();
        // The frame is created only after the program folder points at the temporary copy.
        frame_ = std::make_unique<TrjszFrame>();
        frame_->resize(1002, 494);
    }

    void TearDown() override
    {
        frame_.reset();
        // The frame is destroyed before the program folder is cleared.
        winpath::testing::setProgramFolder(QString());
    }

    QString iniName() const { return folder_ + QStringLiteral("/config.ini"); }
    // Builds a new IniFile from the file name on each call instead of keeping one open across the
    // test.
    IniFile ini() const { return IniFile(iniName()); }
    void set(const char *section, const char *key, const QString &value)
    {
        ini().writeString(QLatin1String(section), QLatin1String(key), value);
    }
    QString get(const char *section, const char *key) const
    {
        // "<missing>" as the fallback keeps an absent key apart from one stored as an empty value.
        return ini().readString(QLatin1String(section), QLatin1String(key), QStringLiteral("<missing>"));
    }

    QString folder_;
    std::unique_ptr<TrjszFrame> frame_;
};

TEST_F(RjszFrameTest, LoadsStoredValuesAndDefaultsForWhatIsNoNumber)
{
    // Each row gives the stored size and update mode, the size the box should show, and whether
    // updateTRBtn should be checked. For example, "abc" and "x" are not numbers and give 14 with
    // update hints, while "16" and "1" give 16 with updateFRBtn checked.
    const struct { const char *size; const char *mode; const char *shownSize; bool toldOfUpdates; } cases[] = {
        {"16", "1", "16", false},
        {"20", "0", "20", true},
        {"", "", "14", true},
        {"abc", "x", "14", true},
        {"18", "1", "18", false},
        {"15", "2", "18", false}, // neither is offered: both boxes keep what they showed
    };
    for (const auto &c : cases) {
        set("NorConfig", "fontSizeZF", QString::fromUtf8(c.size));
        set("NorConfig", "updateModel", QString::fromUtf8(c.mode));
        // Reloads the frame after each write, so every row checks what one load makes of the file.
        frame_->initInterFace();
        EXPECT_EQ(frame_->ComboBox2->currentText(), QString::fromUtf8(c.shownSize)) << c.size;
        EXPECT_EQ(frame_->updateTRBtn->isChecked(), c.toldOfUpdates) << c.mode;
        EXPECT_EQ(frame_->updateFRBtn->isChecked(), !c.toldOfUpdates) << c.mode;
    }
    // Loading nonsense values shows no dialog.
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
}

TEST_F(RjszFrameTest, PreviewFollowsTheBoxesAndTheStoredFontIsOffered)
{
    set("NorConfig", "fontZF", QStringLiteral("不存在的字体"));
    set("NorConfig", "fontSizeZF", QStringLiteral("16"));
    frame_->initInterFace();
    EXPECT_EQ(frame_->ComboBox1->currentText(), QStringLiteral("不存在的字体"));
    EXPECT_EQ(frame_->Memo1->font().family(), QStringLiteral("不存在的字体"));
    EXPECT_EQ(frame_->Memo1->font().pointSize(), 16);
    // Changing the size box alone resizes the Memo1 preview to 28 points.
    frame_->ComboBox2->setCurrentText(QStringLiteral("28"));
    EXPECT_EQ(frame_->Memo1->font().pointSize(), 28);
    // Only the preview changes until the learner saves.
    EXPECT_EQ(get("NorConfig", "fontSizeZF"), QStringLiteral("16"));
}

TEST_F(RjszFrameTest, SaveWritesFontSizeAndUpdateMode)
{
    frame_->initInterFace();
    frame_->ComboBox2->setCurrentText(QStringLiteral("24"));
    frame_->updateFRBtn->setChecked(true);
    // The queued IDOK answers the success box that the save shows.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    frame_->bcszBtnClick();
    EXPECT_EQ(get("NorConfig", "fontSizeZF"), QStringLiteral("24"));
    EXPECT_EQ(get("NorConfig", "fontZF"), frame_->ComboBox1->currentText());
    EXPECT_FALSE(get("NorConfig", "fontZF").isEmpty());
    // The checked updateFRBtn is stored as "1".
    EXPECT_EQ(get("NorConfig", "updateModel"), QStringLiteral("1"));
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown().first().text, QStringLiteral("设置成功"));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("提示"));
}

TEST_F(RjszFrameTest, RestoreCopiesTheDefaultsOrTheBuiltInOnes)
{
    set("DefaultConfig", "fontZF", QStringLiteral("黑体"));
    set("DefaultConfig", "fontSizeZF", QStringLiteral("18"));
    set("DefaultConfig", "updateModel", QStringLiteral("1"));
    set("NorConfig", "fontSizeZF", QStringLiteral("24"));
    frame_->initInterFace();

    // The first restore is answered IDCANCEL and leaves the stored 24 as it was.
    dialogs::testing::queueAnswer(dialogs::IDCANCEL);
    frame_->hfmrBtnClick();
    EXPECT_EQ(get("NorConfig", "fontSizeZF"), QStringLiteral("24"));

    dialogs::testing::queueAnswer(dialogs::IDOK);
    frame_->hfmrBtnClick();
    EXPECT_EQ(get("NorConfig", "fontZF"), QStringLiteral("黑体"));
    EXPECT_EQ(get("NorConfig", "fontSizeZF"), QStringLiteral("18"));
    EXPECT_EQ(get("NorConfig", "updateModel"), QStringLiteral("1"));
    EXPECT_EQ(frame_->ComboBox2->currentText(), QStringLiteral("18"));
    EXPECT_TRUE(frame_->updateFRBtn->isChecked());

    // Without a defaults section the page restores 宋体, 12 and update hints,
    // although a missing size alone reads as 14.
    QFile file(iniName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    const qsizetype from = text.indexOf(QStringLiteral("[DefaultConfig]"));
    const qsizetype to = text.indexOf(QLatin1Char('['), from + 1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((text.left(from) + text.mid(to)).toUtf8());
    file.close();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    frame_->hfmrBtnClick();
    EXPECT_EQ(get("NorConfig", "fontZF"), QStringLiteral("宋体"));
    EXPECT_EQ(get("NorConfig", "fontSizeZF"), QStringLiteral("12"));
    EXPECT_EQ(get("NorConfig", "updateModel"), QStringLiteral("0"));
    EXPECT_EQ(frame_->ComboBox2->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(frame_->updateTRBtn->isChecked());
    // Three restores asked for confirmation, and each asked once.
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList(3, QStringLiteral("是否恢复默认设置")));
}

// A config.ini that cannot be written (here a folder in its place, which
// fails for every user, root included) is reported, never "设置成功".
TEST_F(RjszFrameTest, AnUnwritableSettingsFileIsReported)
{
    frame_->initInterFace();
    // A folder of the same name takes the file's place, so a write fails whatever the permissions.
    ASSERT_TRUE(QFile::remove(iniName()));
    ASSERT_TRUE(QDir().mkdir(iniName()));
    // One IDOK is queued for the save's error box; the restore then takes two, one for its
    // confirmation and one for its error box.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    frame_->bcszBtnClick();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    frame_->hfmrBtnClick();
    const QString failure = QStringLiteral("设置未能保存：无法写入配置文件 config.ini，请检查该文件是否只读。");
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList({failure, QStringLiteral("是否恢复默认设置"), failure}));
    // The first message, the save failure, carries the error icon flag.
    EXPECT_EQ(dialogs::testing::shown().first().flags & dialogs::MB_ICONERROR, unsigned(dialogs::MB_ICONERROR));
}

} // namespace
