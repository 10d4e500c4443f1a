#pragma once
#include "datapacket.h"
#include "field.h"
#include "fielddef.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class FilterExpression;

// An in-memory table with the behaviour of the framework's client dataset:
// declared fields, a current row, one row at a time in edit or insert, a
// filter expression, an index order, locate, after-insert and calculated-field
// events, and whole-content loading and saving as data packets.
// A closed dataset has no rows; row operations on it raise DataSetError.
class ClientDataSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };
    enum LocateOption { PartialKey = 1, CaseInsensitive = 2 };
    using Handler = std::function<void(ClientDataSet &)>;

    explicit ClientDataSet(const QString &name, QObject *parent = nullptr);
    ~ClientDataSet() override;

    // The fields the program declares; set while the dataset is closed.
    void setFieldDefs(const FieldDefs &declared);
    // The fields in effect: the declared ones, or the last packet's when none are declared.
    const FieldDefs &fields() const { return fields_; }
    int findField(const QString &name) const; // -1 when there is none
    Field fieldByName(const QString &name);   // throws for an unknown name

    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    // Opens the dataset empty with its declared fields (dropping any rows).
    void createDataSet();
    void emptyDataSet();
    void close();

    int recordCount() const; // rows shown (filter applied); throws when closed
    int recNo() const;       // 1-based position of the current row, 0 when empty
    bool isEmpty() const;
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void next();
    void prior();
    void last();
    void setRecNo(int recNo);
    // Finds the first shown row whose key fields (names separated by ';') hold
    // the values and makes it current; false, with the cursor unmoved, when none does.
    bool locate(const QString &keyFields, const QVariantList &values, int options = 0);

    void append();
    void insert();
    void edit(); // on an empty dataset this appends, as the framework does
    void post();
    void cancel();
    void deleteRecord();
    void appendRecord(const QVariantList &values);

    QString filter() const { return filterText_; }
    void setFilter(const QString &text);
    bool filtered() const { return filtered_; }
    void setFiltered(bool on);
    QString indexFieldNames() const { return indexFieldNames_; }
    void setIndexFieldNames(const QString &names);

    void setAfterInsert(Handler handler) { afterInsert_ = std::move(handler); }
    void setOnCalcFields(Handler handler) { onCalcFields_ = std::move(handler); }

    // Loading replaces fields (when none are declared) and rows, or on any
    // error leaves the dataset exactly as it was and throws DataSetError.
    void loadFromFile(const QString &path);
    void loadFromBytes(const QByteArray &bytes);
    void loadFromPacket(const DataPacket &packet);
    void saveToFile(const QString &path, PacketFormat format);
    QByteArray saveToBytes(PacketFormat format);

    // A copy of the content for a reader that must neither depend on nor
    // disturb what the screen has done to this dataset: the same fields, index
    // order and calculated fields, every stored row (no filter), a row being
    // edited with its new values, a row being inserted unless it holds
    // nothing, and the cursor on the first row. A closed dataset gives a
    // closed copy.
    std::unique_ptr<ClientDataSet> contentCopy(QObject *parent = nullptr) const;

    // Field access of the current row (or of the row being edited or calculated).
    QVariant value(int field) const;
    void setValue(int field, const QVariant &value);
    // A shown row by its 0-based position, without moving the cursor.
    QVariant valueAt(int row, int field) const;

signals:
    // Rows, order, filter, fields or the open state changed.
    void contentChanged();
    // The current row moved.
    void currentChanged();

private:
    [[noreturn]] void fail(const QString &message) const;
    void checkActive() const;
    void checkBrowseMode();
    void requireFilterBound();
    void startInsert(std::size_t storedPosition);
    void calculate(QVariantList &row);
    bool holdsNothing(const QVariantList &row) const;
    void rebuildView(std::ptrdiff_t keepStored);
    bool showsStoredOrder() const;
    bool passesFilter(std::size_t stored) const;
    std::vector<int> indexFields() const;
    void moveTo(int position);
    RowTable bindPacket(DataPacket &&packet, FieldDefs &fields) const;
    void takePacket(DataPacket &&packet);
    bool keyMatches(int storedRow, const std::vector<int> &keys, const QVariantList &values, int options) const;

    FieldDefs declared_;
    FieldDefs fields_;
    State state_ = State::Inactive;
    RowTable rows_;                  // stored order
    std::vector<int> view_;          // shown rows, as indexes into rows_
    int current_ = -1;               // position in view_
    bool bof_ = true;
    bool eof_ = true;
    QVariantList buffer_;            // the row in edit or insert
    std::size_t editStored_ = 0;     // stored index of the edited row / insert position
    int currentBeforeInsert_ = -1;
    QVariantList *calcRow_ = nullptr;
    QString filterText_;
    std::unique_ptr<FilterExpression> filterExpr_;
    bool filterBound_ = false;
    bool filtered_ = false;
    QString indexFieldNames_;
    Handler afterInsert_;
    Handler onCalcFields_;
};
