/*
 * Builds a bank source in memory with a requested number of question rows. It has three top-level
 * subjects, each with one child subject, ten chapters per subject, four score types and sections,
 * and random paper entries. The questions are single, multiple and true/false, with a group of
 * sub-questions in place of every twentieth question. make fills the bank.json lists and one
 * question file named "synthetic". No fixed papers or guide entries are made.
 */
#include "syntheticbank.h"

namespace {

int childSubject(int subject)
{
    // Subject 1 gives 11, 2 gives 21 and 3 gives 31. Chapters and questions are filed under these
    // child subjects.
    return subject * 10 + 1;
}

QJsonObject user()
{
    return {{"km", "kjcy"}, {"GroupNo", "1"}, {"subName", QStringLiteral("会计从业资格考试")},
            {"version", "1.0"}, {"Name", ""}, {"Phone", ""}, {"Email", ""}};
}

// Three top-level subjects, each with one child subject that holds its
// chapters and questions, as in the shipped bank (random papers draw only
// questions filed under a child subject).
QJsonArray subjects()
{
    const QString names[] = {QStringLiteral("会计基础"), QStringLiteral("财经法规"), QStringLiteral("会计电算化")};
    QJsonArray classes;
    for (int i = 0; i < 3; ++i) {
        classes.append(QJsonObject{{"QID", i + 1}, {"QName", names[i]}, {"Qdescription", ""},
                                   {"QparentID", 0}, {"QPriority", i + 1}, {"CSPriority", i + 1}, {"Qkm", 0}});
        classes.append(QJsonObject{{"QID", childSubject(i + 1)}, {"QName", names[i] + QStringLiteral("章节练习")},
                                   {"Qdescription", ""}, {"QparentID", i + 1}, {"QPriority", 1}, {"CSPriority", 0},
                                   {"Qkm", 0}});
    }
    return classes;
}

// The random paper of each top-level subject: 20 questions of each choice
// type and 5 case groups.
QJsonArray randomPapers()
{
    QJsonArray list;
    for (int subject = 1; subject <= 3; ++subject)
        for (int sid = 1; sid <= 4; ++sid)
            list.append(QJsonObject{{"QID", subject}, {"SID", sid}, {"GetNumber", sid == 4 ? 5 : 20}});
    return list;
}

QJsonArray chapters()
{
    QJsonArray list;
    for (int subject = 1; subject <= 3; ++subject)
        for (int c = 1; c <= 10; ++c)
            list.append(QJsonObject{{"CID", subject * 100 + c}, {"CName", QStringLiteral("第%1章").arg(c)},
                                    {"QID", childSubject(subject)}, {"CPriority", c}});
    return list;
}

QJsonArray scoreTypes()
{
    const QString names[] = {QStringLiteral("单项选择题"), QStringLiteral("多项选择题"), QStringLiteral("判断题"),
                             QStringLiteral("不定项选择题")};
    QJsonArray list;
    for (int i = 0; i < 4; ++i)
        list.append(QJsonObject{{"SID", i + 1}, {"Sname", names[i]}, {"Score", 1}, {"Type", 1},
                                {"Type2", 1}, {"Priority", i + 1}, {"GetNumber", 20}});
    return list;
}

QJsonArray sections()
{
    QJsonArray list;
    for (int i = 1; i <= 4; ++i)
        list.append(QJsonObject{{"BID", i}, {"BigType", QStringLiteral("第%1部分").arg(i)}, {"BigDesc", ""},
                                {"Priority", i}});
    return list;
}

QJsonObject choice(int number, int type, int chapter)
{
    const QString stem = QStringLiteral("第%1题：下列关于会计要素的说法中，正确的是哪一项？").arg(number);
    QJsonArray options;
    for (const char *key : {"A", "B", "C", "D"})
        options.append(QJsonObject{{"key", key}, {"text", QStringLiteral("选项%1的内容").arg(QLatin1String(key))}});
    // Type 2 answers "ABD", type 4 answers "AC", and all other types, including 1 and 3, answer
    // "B".
    const QString answer = type == 2 ? QStringLiteral("ABD") : (type == 4 ? QStringLiteral("AC") : QStringLiteral("B"));
    // Types 1 to 3 use the section and score type of the same number, and type 4 uses 4. A type 9
    // group gets 9 here, which make overrides with 4.
    const int section = type == 4 ? 4 : type;
    // The subject comes from the chapter's hundreds: 207 / 100 = 2, which gives QID 21.
    return {{"QCID", QStringLiteral("syn-%1").arg(number)}, {"QID", childSubject(chapter / 100)}, {"CID", chapter},
            {"BID", section}, {"SID", section}, {"TypeNo", type}, {"Priority", number}, {"Difficulty", 1 + number % 5},
            {"TitleHTML", QStringLiteral("<p>") + stem + QStringLiteral("</p>")}, {"TitleText", stem},
            {"rightAnswer", answer}, {"Thinking", QStringLiteral("解析：见教材相关章节。")},
            {"JsonStr", QJsonObject{{"options", options}}}, {"FileURL", ""}};
}

} // namespace

BankSource SyntheticBank::make(int questionRows)
{
    BankSource source;
    source.bank = {{"user", user()}, {"classes", subjects()}, {"chapters", chapters()},
                   {"scoreTypes", scoreTypes()}, {"bigSections", sections()},
                   {"random", randomPapers()}};
    QJsonArray questions;
    int rows = 0;
    for (int number = 1; rows < questionRows; ++number) {
        // The subject cycles with number % 3, and the chapter advances every three numbers.
        // Example: number 7 gives (1 + 1) * 100 + 1 + 2 = 203.
        const int chapter = (1 + (number % 3)) * 100 + 1 + (number / 3) % 10;
        // A group counts 5 rows, itself and four sons, and is used only when 5 rows remain.
        // Otherwise a single question is used, so rows end exactly at questionRows.
        if (number % 20 == 0 && questionRows - rows >= 5) {
            QJsonObject group = choice(number, 9, chapter);
            group.insert("rightAnswer", "");
            group.insert("JsonStr", "");
            group.insert("BID", 4);
            group.insert("SID", 4);
            QJsonArray sons;
            for (int s = 1; s <= 4; ++s) {
                // s = 1, 2, 3, 4 give types 1, 2, 1 and 4, all of which type 9 admits.
                QJsonObject son = choice(number * 10 + s, s == 4 ? 4 : s == 3 ? 1 : s, chapter);
                // This replaces choice's "syn-(number*10+s)", which could clash with a top-level
                // id. Number 20 with s = 1 would give syn-201, but it becomes syn-20-1.
                son.insert("QCID", QStringLiteral("syn-%1-%2").arg(number).arg(s));
                sons.append(son);
            }
            group.insert("sons", sons);
            questions.append(group);
            rows += 5;
        } else {
            // The type changes every 30 questions, so each subject and chapter holds every type.
            questions.append(choice(number, 1 + (number / 30) % 3, chapter));
            rows += 1;
        }
    }
    source.questionFiles.append({QStringLiteral("synthetic"), questions});
    return source;
}
