/*
 * Checks a parsed bank source and collects every problem as a "where: what" line instead of
 * stopping at the first. Checker::run first gathers each bank.json list's ids into sets, then
 * checks every cross-reference against those sets. Question files are then walked recursively
 * through "sons", which fills questionIds_ and parentOf_. Fixed papers are checked only after
 * that, because they refer to question QCIDs and to their composite parents, so the call order in
 * run is required. BankValidator::check builds a fresh Checker for each call, so no sets carry
 * over between sources.
 */
#include "bankvalidator.h"
#include "questiontypes.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

class Checker
{
public:
    explicit Checker(const BankSource &source)
        : source_(source)
    {
    }

    QStringList run()
    {
        checkUser();
        // An entry whose id is missing or not an integer is left out of its set, so any reference
        // to it is later reported as unknown.
        collectIds(QStringLiteral("classes"), QStringLiteral("QID"), classIds_);
        collectIds(QStringLiteral("chapters"), QStringLiteral("CID"), chapterIds_);
        collectIds(QStringLiteral("scoreTypes"), QStringLiteral("SID"), scoreTypeIds_);
        collectIds(QStringLiteral("bigSections"), QStringLiteral("BID"), sectionIds_);
        collectIds(QStringLiteral("fixedPapers"), QStringLiteral("FID"), paperIds_);
        collectIds(QStringLiteral("guide"), QStringLiteral("WID"), guideIds_);
        checkClassTree();
        checkChapters();
        checkGuideTree();
        // This must come before checkPapers, which looks up the QCIDs and parents recorded while
        // the questions are walked.
        for (const BankSource::QuestionFile &file : source_.questionFiles)
            checkQuestionFile(file);
        checkPapers();
        checkRandom();
        return problems_;
    }

private:
    void problem(const QString &where, const QString &what) { problems_.append(where + QStringLiteral(": ") + what); }

    // A missing key counts as an empty list. A present non-array is reported, and toArray then
    // yields an empty array, so the caller simply has nothing to check.
    QJsonArray list(const QString &key)
    {
        const QJsonValue value = source_.bank.value(key);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            problem(QStringLiteral("bank.json"), QStringLiteral("\"%1\" must be an array").arg(key));
        return value.toArray();
    }

    // An integer field; records a problem and gives -1 when it is not one.
    int integer(const QJsonObject &object, const QString &key, const QString &where)
    {
        const QJsonValue value = object.value(key);
        // The default 0.5 is never whole, so a missing or non-number value also fails the test.
        // The cast through qint64 rejects fractions: 2.5 fails and 3.0 passes. Callers skip their
        // further checks on a negative result.
        const double number = value.toDouble(0.5);
        if (!value.isDouble() || number != double(qint64(number))) {
            problem(where, QStringLiteral("\"%1\" must be an integer").arg(key));
            return -1;
        }
        return int(number);
    }

    void text(const QJsonObject &object, const QString &key, const QString &where)
    {
        if (!object.value(key).isString())
            problem(where, QStringLiteral("\"%1\" must be a text").arg(key));
    }

    void checkUser()
    {
        const QJsonValue user = source_.bank.value(QStringLiteral("user"));
        if (!user.isObject()) {
            problem(QStringLiteral("bank.json"), QStringLiteral("\"user\" must be an object"));
            return;
        }
        // The seven keys are the columns of Exam_User, and each one must be a JSON string.
        for (const char *key : {"km", "GroupNo", "subName", "version", "Name", "Phone", "Email"})
            text(user.toObject(), QLatin1String(key), QStringLiteral("bank.json: user"));
    }

    void collectIds(const QString &listKey, const QString &idKey, QSet<int> &ids)
    {
        const QJsonArray entries = list(listKey);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString where = QStringLiteral("bank.json: %1[%2]").arg(listKey).arg(i);
            if (!entries.at(i).isObject()) {
                problem(where, QStringLiteral("must be an object"));
                continue;
            }
            const int id = integer(entries.at(i).toObject(), idKey, where);
            if (id < 0)
                continue;
            // A repeat is reported at its second and later entries. The set keeps one copy, so
            // references to that id still resolve.
            if (ids.contains(id))
                problem(where, QStringLiteral("%1 %2 is used twice").arg(idKey).arg(id));
            ids.insert(id);
        }
    }

    void checkClassTree()
    {
        QHash<int, int> parentOf;
        const QJsonArray classes = list(QStringLiteral("classes"));
        for (qsizetype i = 0; i < classes.size(); ++i) {
            const QJsonObject entry = classes.at(i).toObject();
            const QString where = QStringLiteral("bank.json: classes[%1]").arg(i);
            text(entry, QStringLiteral("QName"), where);
            const int parent = integer(entry, QStringLiteral("QparentID"), where);
            // A zero or negative parent marks a top-level subject, so only a positive parent must
            // be a known QID. An invalid QparentID is stored as -1 and ends the walk below.
            if (parent > 0 && !classIds_.contains(parent))
                problem(where, QStringLiteral("parent subject QparentID %1 does not exist").arg(parent));
            parentOf.insert(entry.value(QStringLiteral("QID")).toInt(), parent);
        }
        // Walks up from each subject until it reaches a parent of 0 or less, or one not in the
        // map. A chain can only pass parentOf.size() steps by revisiting a node. Example: with 1→2
        // and 2→1 the size is 2, the steps climb to 3 and the subject is reported. With 11→1→0 the
        // walk stops after 2 steps.
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
            int steps = 0;
            for (int node = it.key(); node > 0 && steps <= parentOf.size(); node = parentOf.value(node, 0))
                ++steps;
            if (steps > parentOf.size())
                problem(QStringLiteral("bank.json: classes"),
                        QStringLiteral("subject QID %1 is its own ancestor").arg(it.key()));
        }
    }

    void checkChapters()
    {
        const QJsonArray chapters = list(QStringLiteral("chapters"));
        for (qsizetype i = 0; i < chapters.size(); ++i) {
            const QJsonObject entry = chapters.at(i).toObject();
            const QString where = QStringLiteral("bank.json: chapters[%1]").arg(i);
            text(entry, QStringLiteral("CName"), where);
            const int subject = integer(entry, QStringLiteral("QID"), where);
            // Unlike a subject's parent, a chapter's QID of 0 is not exempt and must name a known
            // subject.
            if (subject >= 0 && !classIds_.contains(subject))
                problem(where, QStringLiteral("subject QID %1 does not exist").arg(subject));
        }
    }

    void checkGuideTree()
    {
        const QJsonArray guide = list(QStringLiteral("guide"));
        for (qsizetype i = 0; i < guide.size(); ++i) {
            const QJsonObject entry = guide.at(i).toObject();
            const QString where = QStringLiteral("bank.json: guide[%1]").arg(i);
            const int parent = integer(entry, QStringLiteral("WParentID"), where);
            // As with subjects, only a positive WParentID has to exist among the guide's WIDs.
            if (parent > 0 && !guideIds_.contains(parent))
                problem(where, QStringLiteral("parent entry WParentID %1 does not exist").arg(parent));
        }
    }

    void checkQuestionFile(const BankSource::QuestionFile &file)
    {
        for (qsizetype i = 0; i < file.questions.size(); ++i) {
            const QString where = QStringLiteral("%1[%2]").arg(file.name).arg(i);
            if (!file.questions.at(i).isObject()) {
                problem(where, QStringLiteral("must be a question object"));
                continue;
            }
            checkQuestion(file.questions.at(i).toObject(), where, nullptr);
        }
    }

    void checkQuestion(const QJsonObject &question, const QString &at, const QJsonObject *parent)
    {
        static const QRegularExpression idPattern(QStringLiteral("^[a-z0-9-]+$"));
        const QString qcid = question.value(QStringLiteral("QCID")).toString();
        // The QCID is added to the location only when present, so messages stay readable for a
        // question that has none.
        const QString where = qcid.isEmpty() ? at : at + QStringLiteral(" (") + qcid + QLatin1Char(')');
        if (!idPattern.match(qcid).hasMatch())
            problem(where, QStringLiteral("\"QCID\" must be a non-empty text of a-z, 0-9 and -"));
        else if (questionIds_.contains(qcid))
            problem(where, QStringLiteral("QCID %1 is used twice").arg(qcid));
        // The id is recorded even when it is malformed or repeated. A repeat overwrites the
        // earlier parentOf_ entry.
        questionIds_.insert(qcid);
        // A top-level question maps to an empty parent. A sub-question maps to its composite's
        // QCID, which checkPaperCount uses to count a composite once.
        parentOf_.insert(qcid, parent ? parent->value(QStringLiteral("QCID")).toString() : QString());

        checkReference(question, parent, QStringLiteral("QID"), classIds_, QStringLiteral("subject"), where);
        checkReference(question, parent, QStringLiteral("CID"), chapterIds_, QStringLiteral("chapter"), where);
        checkReference(question, parent, QStringLiteral("BID"), sectionIds_, QStringLiteral("section"), where);
        checkReference(question, parent, QStringLiteral("SID"), scoreTypeIds_, QStringLiteral("score type"), where);
        for (const char *key : {"TitleHTML", "TitleText", "rightAnswer"})
            text(question, QLatin1String(key), where);
        const QJsonValue json = question.value(QStringLiteral("JsonStr"));
        // toString with a non-empty default returns "" only for a real empty string. So the test
        // passes for an object or "", and fails for a missing key, a number or any other text.
        if (!json.isObject() && json.toString(QStringLiteral("x")) != QString())
            problem(where, QStringLiteral("\"JsonStr\" must be an object or \"\""));
        checkType(question, where, parent);
    }

    void checkReference(const QJsonObject &question, const QJsonObject *parent, const QString &key,
                        const QSet<int> &known, const QString &what, const QString &where)
    {
        // A sub-question may leave out the key and take its parent's value. If it gives the key,
        // the value is checked like any other.
        if (parent && !question.contains(key))
            return; // a sub-question takes its parent's
        const int id = integer(question, key, where);
        if (id >= 0 && !known.contains(id))
            problem(where, QStringLiteral("%1 %2 %3 does not exist").arg(what, key).arg(id));
    }

    void checkType(const QJsonObject &question, const QString &where, const QJsonObject *parent)
    {
        const int type = integer(question, QStringLiteral("TypeNo"), where);
        if (type < 0)
            return;
        if (!questiontypes::isKnown(type)) {
            problem(where, QStringLiteral("unknown question type TypeNo %1").arg(type));
            return;
        }
        // A missing or non-array "sons" reads as empty, which the composite checks below then
        // judge.
        const QJsonArray sons = question.value(QStringLiteral("sons")).toArray();
        if (parent) {
            // The parent's type is already known to be composite, because sons are only walked for
            // composite types.
            const int parentType = parent->value(QStringLiteral("TypeNo")).toInt();
            if (!questiontypes::allowsSubQuestion(parentType, type))
                problem(where, QStringLiteral("type %1 cannot be a sub-question of type %2").arg(type).arg(parentType));
        } else if (questiontypes::onlyAsSubQuestion(type)) {
            problem(where, QStringLiteral("type %1 exists only as a sub-question").arg(type));
        }
        if (questiontypes::isComposite(type) && sons.isEmpty())
            problem(where, QStringLiteral("composite type %1 needs sub-questions in \"sons\"").arg(type));
        if (!questiontypes::isComposite(type) && !sons.isEmpty())
            problem(where, QStringLiteral("type %1 cannot have sub-questions").arg(type));
        if (type == questiontypes::Operation && question.value(QStringLiteral("FileURL")).toString().isEmpty())
            problem(where, QStringLiteral("an operation question needs its folder in \"FileURL\""));
        if (!questiontypes::isComposite(type))
            return;
        // A non-object son becomes an empty object and is reported through its missing fields. A
        // son that is itself composite is reported by allowsSubQuestion but is still walked.
        for (qsizetype i = 0; i < sons.size(); ++i)
            checkQuestion(sons.at(i).toObject(), where + QStringLiteral(" sons[%1]").arg(i), &question);
    }

    void checkPapers()
    {
        const QJsonArray papers = list(QStringLiteral("fixedPapers"));
        for (qsizetype i = 0; i < papers.size(); ++i) {
            const QJsonObject paper = papers.at(i).toObject();
            const QString where = QStringLiteral("bank.json: fixedPapers[%1]").arg(i);
            // A paper's subject is held in CID but is checked against the subject QIDs, not the
            // chapter ids.
            const int subject = integer(paper, QStringLiteral("CID"), where);
            if (subject >= 0 && !classIds_.contains(subject))
                problem(where, QStringLiteral("subject %1 (held in \"CID\") does not exist").arg(subject));
            const QJsonArray questions = paper.value(QStringLiteral("questions")).toArray();
            for (qsizetype q = 0; q < questions.size(); ++q) {
                const QJsonObject entry = questions.at(q).toObject();
                const QString at = where + QStringLiteral(" questions[%1]").arg(q);
                const QString qcid = entry.value(QStringLiteral("QCID")).toString();
                // This relies on questionIds_ being complete, which holds because run walks every
                // question file first.
                if (!questionIds_.contains(qcid))
                    problem(at, QStringLiteral("question QCID \"%1\" does not exist").arg(qcid));
                const int section = integer(entry, QStringLiteral("BID"), at);
                if (section >= 0 && !sectionIds_.contains(section))
                    problem(at, QStringLiteral("section BID %1 does not exist").arg(section));
            }
            checkPaperCount(paper, where);
        }
    }

    // The paper list shows "QuesCount" beside the paper; the practice window
    // counts the same questions, where a composite question, listed through
    // any of its sub-questions, counts once in its section.
    void checkPaperCount(const QJsonObject &paper, const QString &where)
    {
        // Counts distinct section/top-level question pairs. Example: entries syn-20-1 and syn-20-2
        // in BID 4, plus syn-5 in BID 1, give {"4/syn-20", "1/syn-5"}, which counts 2 questions.
        QSet<QString> held;
        for (const QJsonValue &value : paper.value(QStringLiteral("questions")).toArray()) {
            const QJsonObject entry = value.toObject();
            const QString qcid = entry.value(QStringLiteral("QCID")).toString();
            const QString parent = parentOf_.value(qcid);
            held.insert(QString::number(entry.value(QStringLiteral("BID")).toInt()) + QLatin1Char('/')
                        + (parent.isEmpty() ? qcid : parent));
        }
        const int stated = integer(paper, QStringLiteral("QuesCount"), where);
        // A negative or non-integer QuesCount is already reported by integer, so it is not also
        // compared.
        if (stated >= 0 && stated != held.size())
            problem(where, QStringLiteral("\"QuesCount\" is %1, but the paper holds %2 questions").arg(stated).arg(held.size()));
    }

    void checkRandom()
    {
        // Each random entry draws from a subject and score type, and both must exist.
        const QJsonArray random = list(QStringLiteral("random"));
        for (qsizetype i = 0; i < random.size(); ++i) {
            const QJsonObject entry = random.at(i).toObject();
            const QString where = QStringLiteral("bank.json: random[%1]").arg(i);
            const int subject = integer(entry, QStringLiteral("QID"), where);
            if (subject >= 0 && !classIds_.contains(subject))
                problem(where, QStringLiteral("subject QID %1 does not exist").arg(subject));
            const int scoreType = integer(entry, QStringLiteral("SID"), where);
            if (scoreType >= 0 && !scoreTypeIds_.contains(scoreType))
                problem(where, QStringLiteral("score type SID %1 does not exist").arg(scoreType));
        }
    }

    // This is a reference, so the Checker must not outlive the source. check keeps it as a
    // temporary inside one call.
    const BankSource &source_;
    QStringList problems_;
    QSet<int> classIds_, chapterIds_, scoreTypeIds_, sectionIds_, paperIds_, guideIds_;
    QSet<QString> questionIds_;
    QHash<QString, QString> parentOf_; // a sub-question's composite question, or empty
};

} // namespace

// The returned list is empty when the source has no problems.
QStringList BankValidator::check(const BankSource &source)
{
    return Checker(source).run();
}
