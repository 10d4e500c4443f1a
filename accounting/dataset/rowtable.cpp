/*
 * Stores a table column by column: each Column keeps one typed vector chosen by its Kind plus an
 * absent flag per row, or plain variants once its kind is Any. Every write goes through
 * Column::insert or set. These check the value's type with fits, and on a mismatch they convert
 * the whole column with toAny before placing the value. RowTable keeps every column at rows_
 * values and pads new or missing columns with empty ones.
 */
#include "rowtable.h"

#include <algorithm>

namespace {

using Kind = RowTable::Kind;
using Column = RowTable::Column;

// Calls f with the array that holds the column's values.
template <typename F>
void withStore(Column &column, F f)
{
    // Boolean shares the integers vector with Integer, so both kinds reach the same store.
    switch (column.kind) {
    case Kind::Text:
        f(column.texts);
        return;
    case Kind::Integer:
    case Kind::Boolean:
        f(column.integers);
        return;
    case Kind::Float:
        f(column.numbers);
        return;
    case Kind::Date:
        f(column.dates);
        return;
    case Kind::DateTime:
        f(column.dateTimes);
        return;
    case Kind::Any:
        f(column.values);
        return;
    }
}

// The meta type a typed column stores without conversion; Any has none, so no value fits it by
// type.
int metaTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return QMetaType::QString;
    case Kind::Integer:
        return QMetaType::Int;
    case Kind::Float:
        return QMetaType::Double;
    case Kind::Boolean:
        return QMetaType::Bool;
    case Kind::Date:
        return QMetaType::QDate;
    case Kind::DateTime:
        return QMetaType::QDateTime;
    case Kind::Any:
        break;
    }
    return QMetaType::UnknownType;
}

// Whether a typed column can hold the value as it is.
bool fits(Kind kind, const QVariant &value)
{
    // The type must match exactly: a qint64 or a text given to an Integer column does not fit, and
    // the column turns into Any.
    return value.typeId() == metaTypeOf(kind) && !value.isNull();
}

template <typename T>
const T &held(const QVariant &value)
{
    // Reads the variant's payload without conversion; valid only after fits has confirmed the
    // type.
    return *static_cast<const T *>(value.constData());
}

// Puts a value that fits, or an empty one for a null value, at row; insert
// makes room first.
void place(Column &column, std::size_t row, const QVariant &value, bool insert)
{
    // An invalid variant marks the row absent and stores the kind's default (0, empty text, null
    // date) in its place.
    const bool none = !value.isValid();
    auto put = [&](auto &store, auto item) {
        if (insert)
            store.insert(store.begin() + std::ptrdiff_t(row), std::move(item));
        else
            store[row] = std::move(item);
    };
    // The absent flags move with the values, so both vectors keep the same length and row order.
    if (insert)
        column.absent.insert(column.absent.begin() + std::ptrdiff_t(row), none);
    else
        column.absent[row] = none;
    switch (column.kind) {
    case Kind::Text:
        put(column.texts, none ? QString() : held<QString>(value));
        return;
    case Kind::Integer:
        put(column.integers, none ? 0 : held<int>(value));
        return;
    case Kind::Boolean:
        // A bool is kept as 0 or 1 in the shared integer store; at turns it back into a bool.
        put(column.integers, none ? 0 : qint32(held<bool>(value)));
        return;
    case Kind::Float:
        put(column.numbers, none ? 0.0 : held<double>(value));
        return;
    case Kind::Date:
        put(column.dates, none ? QDate() : held<QDate>(value));
        return;
    case Kind::DateTime:
        put(column.dateTimes, none ? QDateTime() : held<QDateTime>(value));
        return;
    case Kind::Any:
        return;
    }
}

template <typename T>
void keepIn(std::vector<T> &store, const std::vector<bool> &rows)
{
    // Compacts in place: kept elements slide down to the next free slot and the tail is cut off,
    // in order; rows needs a flag for each element. Example: flags {true,false,true} over {a,b,c}
    // leave {a,c}.
    std::size_t to = 0;
    for (std::size_t from = 0; from < store.size(); ++from) {
        if (rows[from]) {
            if (to != from)
                store[to] = std::move(store[from]);
            ++to;
        }
    }
    store.resize(to);
}

} // namespace

// Float and Extended share the double store; a field type outside the switch gets an untyped
// column.
RowTable::Kind RowTable::kindOf(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return Kind::Text;
    case FieldType::Integer:
        return Kind::Integer;
    case FieldType::Float:
    case FieldType::Extended:
        return Kind::Float;
    case FieldType::Boolean:
        return Kind::Boolean;
    case FieldType::Date:
        return Kind::Date;
    case FieldType::DateTime:
        return Kind::DateTime;
    }
    return Kind::Any;
}

Column Column::of(FieldType type)
{
    Column column;
    column.kind = kindOf(type);
    return column;
}

QVariant Column::at(std::size_t row) const
{
    // An Any column returns exactly the variant it was given, null or not.
    if (kind == Kind::Any)
        return values[row];
    // A typed absent row reads back as an invalid variant, whatever default sits in its store.
    if (absent[row])
        return {};
    switch (kind) {
    case Kind::Text:
        return texts[row];
    case Kind::Integer:
        return integers[row];
    case Kind::Boolean:
        return integers[row] != 0;
    case Kind::Float:
        return numbers[row];
    case Kind::Date:
        return dates[row];
    case Kind::DateTime:
        return dateTimes[row];
    case Kind::Any:
        break;
    }
    return {};
}

void Column::toAny()
{
    // Values are read through at before the kind changes, so absent rows become invalid variants
    // in the new store.
    std::vector<QVariant> all;
    all.reserve(size());
    for (std::size_t row = 0; row < size(); ++row)
        all.push_back(at(row));
    // Swapping with an empty vector frees the typed store's memory, which clear would keep.
    withStore(*this, [](auto &store) { std::decay_t<decltype(store)>().swap(store); });
    std::vector<bool>().swap(absent);
    kind = Kind::Any;
    values = std::move(all);
}

void Column::insert(std::size_t row, const QVariant &value)
{
    // An invalid value fits any kind as an absent row; any other value not of the column's exact
    // type converts the column first.
    if (kind != Kind::Any && value.isValid() && !fits(kind, value))
        toAny();
    if (kind == Kind::Any)
        values.insert(values.begin() + std::ptrdiff_t(row), value);
    else
        place(*this, row, value, true);
}

void Column::set(std::size_t row, const QVariant &value)
{
    if (kind != Kind::Any && value.isValid() && !fits(kind, value))
        toAny();
    if (kind == Kind::Any)
        values[row] = value;
    else
        place(*this, row, value, false);
}

void Column::erase(std::size_t row)
{
    // For an Any column only values changes, since absent stays empty there.
    withStore(*this, [row](auto &store) { store.erase(store.begin() + std::ptrdiff_t(row)); });
    if (kind != Kind::Any)
        absent.erase(absent.begin() + std::ptrdiff_t(row));
}

void Column::reserve(std::size_t rows)
{
    withStore(*this, [rows](auto &store) { store.reserve(rows); });
    if (kind != Kind::Any)
        absent.reserve(rows);
}

void Column::clear()
{
    withStore(*this, [](auto &store) { store.clear(); });
    absent.clear();
}

void Column::keep(const std::vector<bool> &rows)
{
    // An Any column has an empty absent vector, so this second pass does nothing for it.
    withStore(*this, [&rows](auto &store) { keepIn(store, rows); });
    keepIn(absent, rows);
}

void Column::appendAbsent()
{
    // Also serves an untyped column, where the empty value is a null variant.
    if (kind == Kind::Any) {
        values.emplace_back();
        return;
    }
    absent.push_back(true);
    withStore(*this, [](auto &store) { store.emplace_back(); });
}

RowTable::RowTable(const FieldDefs &fields)
{
    columns_.reserve(std::size_t(fields.size()));
    for (const FieldDef &def : fields)
        columns_.push_back(Column::of(def.type));
}

// Starts with no columns; each push_back widens the table with untyped columns as rows need them.
RowTable::RowTable(std::initializer_list<QVariantList> rows)
{
    for (const QVariantList &values : rows)
        push_back(values);
}

RowTable RowTable::fromColumns(std::vector<Column> &&columns, std::size_t rows)
{
    // Takes the columns as given, without checking their lengths against rows.
    RowTable table;
    table.columns_ = std::move(columns);
    table.rows_ = rows;
    return table;
}

void RowTable::setColumnCount(int count)
{
    // A negative count is taken as zero.
    const std::size_t wanted = std::size_t(std::max(count, 0));
    if (wanted <= columns_.size()) {
        columns_.resize(wanted);
        return;
    }
    while (columns_.size() < wanted) {
        Column column;
        // A new untyped column is filled with null variants, so it already holds a value for each
        // existing row.
        column.values.resize(rows_);
        columns_.push_back(std::move(column));
    }
}

void RowTable::reserve(std::size_t rows)
{
    for (Column &column : columns_)
        column.reserve(rows);
}

void RowTable::clear()
{
    for (Column &column : columns_)
        column.clear();
    rows_ = 0;
}

QVariant RowTable::at(std::size_t row, int column) const
{
    // Only the column index is checked; row must be below size().
    if (column < 0 || std::size_t(column) >= columns_.size())
        return {};
    return columns_[std::size_t(column)].at(row);
}

QVariantList RowTable::row(std::size_t row) const
{
    QVariantList values;
    values.reserve(qsizetype(columns_.size()));
    for (const Column &column : columns_)
        values.append(column.at(row));
    return values;
}

void RowTable::insertRow(std::size_t position, const QVariantList &values)
{
    // Widens first so every value has a column. Columns past the given values get an invalid
    // variant and so an absent row. Example: three columns and two values leave the third absent.
    if (std::size_t(values.size()) > columns_.size())
        setColumnCount(int(values.size()));
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].insert(position, c < std::size_t(values.size()) ? values[qsizetype(c)] : QVariant());
    ++rows_;
}

void RowTable::setRow(std::size_t position, const QVariantList &values)
{
    // Same widening as insertRow; the row count is unchanged and position must be below size().
    if (std::size_t(values.size()) > columns_.size())
        setColumnCount(int(values.size()));
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].set(position, c < std::size_t(values.size()) ? values[qsizetype(c)] : QVariant());
}

void RowTable::eraseRow(std::size_t position)
{
    for (Column &column : columns_)
        column.erase(position);
    // position must be below size().
    --rows_;
}

void RowTable::keepRows(const std::vector<bool> &keep)
{
    for (Column &column : columns_)
        column.keep(keep);
    // Counts only the first rows_ flags, so keep must hold at least that many. Example:
    // {true,false,true} leaves 2 rows.
    rows_ = std::size_t(std::count(keep.begin(), keep.begin() + std::ptrdiff_t(rows_), true));
}

RowTable RowTable::selectColumns(const std::vector<int> &source, const FieldDefs &fields) const
{
    RowTable table;
    table.rows_ = rows_;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const int from = source[i];
        if (from >= 0 && std::size_t(from) < columns_.size()) {
            // A copy of the whole column, typed or untyped as it stands.
            table.columns_.push_back(columns_[std::size_t(from)]);
            continue;
        }
        // A source outside the table gives a column of fields[i]'s type with an absent value in
        // every row, so all columns hold rows_ values. fields needs an entry for each source.
        Column column = Column::of(fields[qsizetype(i)].type);
        column.reserve(rows_);
        for (std::size_t r = 0; r < rows_; ++r)
            column.appendAbsent();
        table.columns_.push_back(std::move(column));
    }
    return table;
}
