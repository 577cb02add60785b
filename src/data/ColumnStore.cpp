/*
 * Implements column-wise row storage. Each column keeps one typed cell array chosen by its kind
 * (ForCells picks it), plus a null bitmap with one bit per row in 64-bit words whose bits past the
 * last row are normally set. Rows are added, removed, truncated and reordered across all columns
 * at once, and every change raises version_, which the integer indexes compare against before
 * reuse. Text cells hold ids into a per-column table whose id 0 is the empty text. Ids are found
 * through a hash (Intern) or, for UTF-8 loads, through a small byte cache that bypasses the hash
 * and drops it. textGeneration_ rises whenever a table restarts, so holders of ids can tell they
 * must look them up again.
 */
#include "data/ColumnStore.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

#include "data/FieldValue.h"

namespace {

// Counts the room reserved, not the elements held, so spare capacity left by growth shows in
// ByteSize.
template <class T>
qint64 VectorBytes(const std::vector<T>& v) {
    return qint64(v.capacity() * sizeof(T));
}

// Removes bit `pos` of a bitmap of `count` bits, moving the later bits down by one.
void EraseBit(std::vector<quint64>& bits, int pos) {
    // `w` is the word holding the bit, `b` its place in that word, and `low` masks the bits below
    // it; e.g. pos 70 gives w 1, b 6, low 0x3F.
    const size_t w = size_t(pos) >> 6;
    const int b = pos & 63;
    const quint64 low = b == 0 ? 0 : ((quint64(1) << b) - 1);
    for (size_t k = w; k < bits.size(); ++k) {
        quint64 cur = bits[k];
        // In the first word the bits below pos stay and those above move down over it; later words
        // shift whole. Each word then takes bit 0 of the next as its top bit, so the top bit of
        // the last word comes out clear.
        cur = k == w ? ((cur & low) | ((cur >> 1) & ~low)) : (cur >> 1);
        if (k + 1 < bits.size())
            cur |= (bits[k + 1] & 1u) << 63;
        bits[k] = cur;
    }
}

// The word for pos must already exist; the bitmap is never grown here.
void SetBit(std::vector<quint64>& bits, int pos, bool on) {
    const quint64 mask = quint64(1) << (pos & 63);
    if (on)
        bits[size_t(pos) >> 6] |= mask;
    else
        bits[size_t(pos) >> 6] &= ~mask;
}

// Texts that begin with a Han character sort after all others, as on the Chinese collations
// of the database servers.
bool StartsWithHan(const QString& s) {
    if (s.isEmpty())
        return false;
    // A text opening with a surrogate pair is read as one code point, so Han characters outside
    // the basic plane are recognised too.
    const char32_t c = s.at(0).isHighSurrogate() && s.size() > 1
                           ? QChar::surrogateToUcs4(s.at(0), s.at(1))
                           : char32_t(s.at(0).unicode());
    return QChar::script(c) == QChar::Script_Han;
}

}  // namespace

size_t qHash(const TTextKey& key, size_t seed) noexcept {
    // The seed is folded into the offset basis, so QHash's per-table seed still changes the
    // result.
    quint64 h = 14695981039346656037ull ^ seed;
    for (const QChar c : key.Text)
        h = (h ^ c.unicode()) * 1099511628211ull;
    return size_t(h);
}

void TColumnStore::InitColumn(Column& c, TFieldKind kind, int rows) {
    // The column's text table starts afresh, so ids handed out before may now stand for other
    // texts.
    ++textGeneration_;
    c = Column();
    c.kind = kind;
    const size_t n = size_t(rows);
    ResizeCells(c, n);
    if (kind == TFieldKind::Text || kind == TFieldKind::Memo) {
        // Id 0 is the empty text, which a cell reset to {} points at, so a Null text cell reads as
        // empty.
        c.strings.push_back(QString(QLatin1String("")));
        c.ids.insert({c.strings.back()}, 0);
    }
    // Every bit is set, including those past the last row in the final word; e.g. 70 rows give two
    // words of all ones.
    c.nulls.assign((n + 63) / 64, ~quint64(0));
}

void TColumnStore::ResizeCells(Column& c, size_t n) {
    ForCells(c, [n](auto& v) { v.resize(n); });
}

int TColumnStore::AddColumn(TFieldKind kind) {
    columns_.emplace_back();
    InitColumn(columns_.back(), kind, rows_);
    ++version_;
    return int(columns_.size()) - 1;
}

void TColumnStore::ConvertColumn(int col, TFieldKind kind) {
    // The values are read out first because InitColumn below replaces every array of the column.
    std::vector<QVariant> values;
    values.reserve(size_t(rows_));
    for (int r = 0; r < rows_; ++r)
        values.push_back(Get(col, r));
    InitColumn(columns_[size_t(col)], kind, rows_);
    for (int r = 0; r < rows_; ++r)
        if (values[size_t(r)].isValid())
            Set(col, r, FieldValue::ToKind(values[size_t(r)], kind));
    ++version_;
}

void TColumnStore::Reset() {
    columns_.clear();
    rows_ = 0;
    ++version_;
}

int TColumnStore::AppendRow() {
    const int raw = rows_;
    for (Column& c : columns_) {
        ForCells(c, [](auto& v) { v.emplace_back(); });
        // A row starting a new word (raw 0, 64, 128 ...) gets a fresh word, all set; otherwise its
        // bit in the last word is set explicitly, since a removal may have cleared it.
        if ((raw & 63) == 0)
            c.nulls.push_back(~quint64(0));
        else
            SetBit(c.nulls, raw, true);
    }
    ++rows_;
    ++version_;
    return raw;
}

int TColumnStore::AppendRows(int n) {
    const int first = rows_;
    const size_t total = size_t(rows_) + size_t(n);
    for (Column& c : columns_) {
        ResizeCells(c, total);
        // Bits past the last row of the last word may be clear (after a removal).
        for (int r = first; r < int(total) && (r & 63) != 0; ++r)
            SetBit(c.nulls, r, true);
        c.nulls.resize((total + 63) / 64, ~quint64(0));
    }
    rows_ = int(total);
    ++version_;
    return first;
}

void TColumnStore::TruncateRows(int rows) {
    if (rows >= rows_)
        return;
    for (Column& c : columns_) {
        ResizeCells(c, size_t(rows));
        // Bits past the new last row in its word keep whatever they held; the append paths set
        // each new row's bit before use.
        c.nulls.resize((size_t(rows) + 63) / 64);
    }
    rows_ = rows;
    ++version_;
}

void TColumnStore::Reorder(const std::vector<int>& order) {
    // Builds each cell array anew in the order given; order needs one entry per row, since the
    // null bitmap below keeps the old one's size.
    const auto moved = [&order](auto& v) {
        std::remove_reference_t<decltype(v)> to;
        to.reserve(order.size());
        for (int raw : order)
            to.push_back(std::move(v[size_t(raw)]));
        v.swap(to);
    };
    for (Column& c : columns_) {
        ForCells(c, moved);
        std::vector<quint64> nulls(c.nulls.size(), 0);
        for (size_t i = 0; i < order.size(); ++i)
            if (IsNull(int(&c - columns_.data()), order[i]))
                nulls[i >> 6] |= quint64(1) << (i & 63);
        // Bits past the last row are set, keeping the bitmap's tail as InitColumn leaves it.
        for (size_t i = order.size(); i < nulls.size() * 64; ++i)
            nulls[i >> 6] |= quint64(1) << (i & 63);
        c.nulls.swap(nulls);
    }
    ++version_;
}

void TColumnStore::RemoveRow(int raw) {
    for (Column& c : columns_) {
        // Texts of the removed row stay in the column's text table; only the cell's id goes.
        ForCells(c, [raw](auto& v) { v.erase(v.begin() + raw); });
        EraseBit(c.nulls, raw);
        // After the shift the last word is dropped if the row count falls to a multiple of 64;
        // e.g. 65 rows down to 64 keep one word.
        c.nulls.resize(size_t(rows_ - 1 + 63) / 64);
    }
    --rows_;
    ++version_;
}

void TColumnStore::Clear() {
    for (Column& c : columns_) {
        // A large column gives its room back; a small one keeps it for the next rows (a
        // calculator empties its table for every result).
        if (c.nulls.capacity() > 64 || c.strings.size() > 64 || c.wide) {
            InitColumn(c, c.kind, 0);
            continue;
        }
        ResizeCells(c, 0);
        c.nulls.clear();
        // The UTF-8 cache maps bytes to ids of texts about to be dropped, so it goes as well.
        c.utf8.reset();
        if (c.strings.size() > 1) {
            ++textGeneration_;
            c.strings.resize(1);
            c.ids.clear();
            // With the table trimmed to the empty text, the hash is rebuilt from that text alone,
            // which also ends any dropped state.
            c.ids.insert({c.strings[0]}, 0);
            c.idsDropped = false;
            c.ranks.clear();
            c.rankedCount = 0;
        }
    }
    rows_ = 0;
    ++version_;
}

quint32 TColumnStore::Intern(Column& c, const QString& s) {
    // After a UTF-8 load the hash is dropped; it is rebuilt here from the whole table. A text held
    // twice ends up under its later id, since insert replaces.
    if (c.idsDropped) {
        c.ids.reserve(qsizetype(c.strings.size()));
        for (size_t i = 0; i < c.strings.size(); ++i)
            c.ids.insert({c.strings[i]}, quint32(i));
        c.idsDropped = false;
    }
    // One look-up: a text not held yet is added with the id it gets.
    const qsizetype held = c.ids.size();
    // operator[] adds an entry with id 0 for a text not held yet; the change in size tells the two
    // cases apart, and the new entry then takes the next table index.
    quint32& id = c.ids[{s}];
    if (c.ids.size() != held) {
        id = quint32(c.strings.size());
        c.strings.push_back(s);
    }
    return id;
}

QVariant TColumnStore::Get(int col, int raw) const {
    if (IsNull(col, raw))
        return QVariant();
    const Column& c = columns_[size_t(col)];
    switch (c.kind) {
        case TFieldKind::Integer:
            return QVariant(Integer(col, raw));
        case TFieldKind::Float:
            return QVariant(c.f[size_t(raw)]);
        case TFieldKind::DateTime:
            return QVariant(FieldValue::DateTimeOfStamp(c.i64[size_t(raw)]));
        case TFieldKind::Boolean:
            return QVariant(c.b[size_t(raw)] != 0);
        case TFieldKind::Text:
        case TFieldKind::Memo:
            return QVariant(c.strings[c.text[size_t(raw)]]);
        case TFieldKind::Binary:
            return QVariant(c.bytes[size_t(raw)]);
    }
    return QVariant();
}

void TColumnStore::SetNull(int col, int raw) {
    Column& c = columns_[size_t(col)];
    SetBit(c.nulls, raw, true);
    // The cell itself is reset to its zero value (id 0, the empty text, in a text column), which
    // the typed reads return for Null.
    ForCells(c, [raw](auto& v) { v[size_t(raw)] = {}; });
    ++version_;
}

void TColumnStore::Set(int col, int raw, const QVariant& v) {
    if (!v.isValid()) {
        SetNull(col, raw);
        return;
    }
    Column& c = columns_[size_t(col)];
    switch (c.kind) {
        case TFieldKind::Integer:
            // The typed setters clear the null bit and raise the version themselves, hence return
            // rather than break.
            SetInteger(col, raw, v.toLongLong());
            return;
        case TFieldKind::Float:
            SetFloat(col, raw, v.toDouble());
            return;
        case TFieldKind::DateTime:
            SetStamp(col, raw, FieldValue::StampOf(v.toDateTime()));
            return;
        case TFieldKind::Boolean:
            SetBoolean(col, raw, v.toBool());
            return;
        case TFieldKind::Text:
        case TFieldKind::Memo:
            c.text[size_t(raw)] = Intern(c, v.toString());
            break;
        case TFieldKind::Binary:
            c.bytes[size_t(raw)] = v.toByteArray();
            break;
    }
    SetBit(c.nulls, raw, false);
    ++version_;
}

void TColumnStore::SetInteger(int col, int raw, qint64 n) {
    Column& c = columns_[size_t(col)];
    // The first value outside the int32 range, e.g. 3000000000, copies the column into int64
    // cells; it stays wide until InitColumn rebuilds the column.
    if (!c.wide &&
        (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())) {
        c.i64.assign(c.i32.begin(), c.i32.end());
        c.i32 = std::vector<qint32>();
        c.wide = true;
    }
    if (c.wide)
        c.i64[size_t(raw)] = n;
    else
        c.i32[size_t(raw)] = qint32(n);
    SetBit(c.nulls, raw, false);
    ++version_;
}

void TColumnStore::SetFloat(int col, int raw, double value) {
    Column& c = columns_[size_t(col)];
    c.f[size_t(raw)] = value;
    SetBit(c.nulls, raw, false);
    ++version_;
}

void TColumnStore::SetBoolean(int col, int raw, bool value) {
    Column& c = columns_[size_t(col)];
    c.b[size_t(raw)] = value ? 1 : 0;
    SetBit(c.nulls, raw, false);
    ++version_;
}

void TColumnStore::SetBytes(int col, int raw, const char* data, int size) {
    Column& c = columns_[size_t(col)];
    c.bytes[size_t(raw)] = QByteArray(data, size);
    SetBit(c.nulls, raw, false);
    ++version_;
}

void TColumnStore::SetTextUtf8(int col, int raw, const char* utf8, int size) {
    Column& c = columns_[size_t(col)];
    // The cache lasts until Clear or Squeeze drops it.
    if (!c.utf8)
        c.utf8 = std::make_unique<Utf8Cache>();
    Utf8Cache& u = *c.utf8;
    const auto same = [&](const std::string& held) {
        return held.size() == size_t(size) && std::memcmp(held.data(), utf8, size_t(size)) == 0;
    };
    // The common case, the same bytes as the last call, reuses lastId without hashing.
    if (!u.lastValid || !same(u.last)) {
        quint32 h = 2166136261u;  // FNV-1a
        for (int i = 0; i < size; ++i)
            h = (h ^ quint8(utf8[i])) * 16777619u;
        const size_t slot = h % Utf8Cache::Slots;
        // A slot hit must also match the bytes, since different texts can share a slot; a miss or
        // a collision appends a new text and takes over the slot.
        if (u.used[slot] && same(u.bytes[slot])) {
            u.lastId = u.id[slot];
        } else {
            u.lastId = quint32(c.strings.size());
            c.strings.push_back(QString::fromUtf8(utf8, size));
            // The look-up by text no longer knows every text; it is rebuilt when needed.
            if (!c.idsDropped) {
                c.ids = QHash<TTextKey, quint32>();
                c.idsDropped = true;
            }
            u.bytes[slot].assign(utf8, size_t(size));
            u.id[slot] = u.lastId;
            u.used[slot] = true;
        }
        u.last.assign(utf8, size_t(size));
        u.lastValid = true;
    }
    c.text[size_t(raw)] = u.lastId;
    SetBit(c.nulls, raw, false);
    ++version_;
}

void TColumnStore::SetStamp(int col, int raw, qint64 stamp) {
    Column& c = columns_[size_t(col)];
    c.i64[size_t(raw)] = stamp;
    SetBit(c.nulls, raw, false);
    ++version_;
}

double TColumnStore::Number(int col, int raw) const {
    const Column& c = columns_[size_t(col)];
    switch (c.kind) {
        case TFieldKind::Integer:
            return double(Integer(col, raw));
        case TFieldKind::Float:
            return c.f[size_t(raw)];
        case TFieldKind::Boolean:
            return c.b[size_t(raw)];
        case TFieldKind::Text:
        case TFieldKind::Memo:
            return IsNull(col, raw) ? 0.0 : c.strings[c.text[size_t(raw)]].toDouble();
        default:
            return 0.0;
    }
}

const std::vector<quint32>& TColumnStore::TextRanks(int col) const {
    const Column& c = columns_[size_t(col)];
    // Texts are only appended until the table restarts, and a restart empties the ranks, so an
    // equal count means the ranks still fit.
    if (c.rankedCount == c.strings.size())
        return c.ranks;
    // Built once for the process and shared by every column.
    static const QCollator collator = [] {
        QCollator k{QLocale(QLocale::Chinese, QLocale::China)};
        k.setCaseSensitivity(Qt::CaseSensitive);
        return k;
    }();
    const size_t n = c.strings.size();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(n);
    std::vector<quint8> han(n);
    for (size_t i = 0; i < n; ++i) {
        keys.push_back(collator.sortKey(c.strings[i]));
        han[i] = StartsWithHan(c.strings[i]);
    }
    std::vector<quint32> order(n);
    std::iota(order.begin(), order.end(), 0u);
    const auto cmp = [&](quint32 a, quint32 b) {
        // Texts with a Han first character come after all others.
        if (han[a] != han[b])
            return han[a] < han[b];
        const int k = keys[a].compare(keys[b]);
        if (k != 0)
            return k < 0;
        // Collation ties are broken by plain string order, so only identical texts compare equal.
        return c.strings[a] < c.strings[b];
    };
    std::sort(order.begin(), order.end(), cmp);
    c.ranks.assign(n, 0);
    quint32 rank = 0;
    for (size_t i = 0; i < n; ++i) {
        // The rank grows only when a text sorts strictly after the one before it, so identical
        // texts share a rank, e.g. one text held twice under ids 3 and 7.
        if (i > 0 && cmp(order[i - 1], order[i]))
            ++rank;
        c.ranks[order[i]] = rank;
    }
    c.rankedCount = n;
    return c.ranks;
}

const std::vector<int>& TColumnStore::RowsWithInteger(int col, qint64 value) const {
    const Column& c = columns_[size_t(col)];
    // version_ grows on any change to any column, so every write to the store makes the next call
    // rebuild the index.
    if (c.indexVersion != version_) {
        c.index.clear();
        for (int r = 0; r < rows_; ++r)
            if (!IsNull(col, r))
                c.index[Integer(col, r)].push_back(r);
        c.indexVersion = version_;
    }
    // A shared empty list stands for no match; a returned reference lasts until the next rebuild.
    static const std::vector<int> none;
    const auto it = c.index.constFind(value);
    return it == c.index.constEnd() ? none : it.value();
}

const std::vector<int>& TColumnStore::RowsWithIntegers(int colA, qint64 a, int colB,
                                                       qint64 b) const {
    PairIndex& p = pairIndex_;
    // Only one pair is kept: asking for another pair, or the same columns swapped, rebuilds it.
    if (p.colA != colA || p.colB != colB || p.version != version_) {
        p.rows.clear();
        for (int r = 0; r < rows_; ++r)
            if (!IsNull(colA, r) && !IsNull(colB, r))
                p.rows[qMakePair(Integer(colA, r), Integer(colB, r))].push_back(r);
        p.colA = colA;
        p.colB = colB;
        p.version = version_;
    }
    static const std::vector<int> none;
    const auto it = p.rows.constFind(qMakePair(a, b));
    return it == p.rows.constEnd() ? none : it.value();
}

namespace {

template <typename T>
void SqueezeVector(std::vector<T>& v) {
    // Only arrays of at least 4096 elements with over a quarter spare are shrunk; e.g. 8000
    // elements in room for 16384 qualify.
    if (v.size() >= 4096 && v.capacity() > v.size() + v.size() / 4)
        v.shrink_to_fit();
}

}  // namespace

void TColumnStore::Squeeze() {
    for (Column& c : columns_) {
        // A large table of texts needs its look-up only when texts are set again; it is
        // rebuilt then.
        if (c.strings.size() >= 4096 && !c.idsDropped) {
            c.ids = QHash<TTextKey, quint32>();
            c.idsDropped = true;
        }
        // Without the UTF-8 cache, texts loaded later are not matched against earlier ones and get
        // new ids.
        c.utf8.reset();
        SqueezeVector(c.i32);
        SqueezeVector(c.i64);
        SqueezeVector(c.f);
        SqueezeVector(c.b);
        SqueezeVector(c.text);
        SqueezeVector(c.nulls);
        SqueezeVector(c.bytes);
        SqueezeVector(c.strings);
    }
}

qint64 TColumnStore::ByteSize() const {
    qint64 bytes = 0;
    for (const Column& c : columns_) {
        bytes += VectorBytes(c.i32) + VectorBytes(c.i64) + VectorBytes(c.f) + VectorBytes(c.b) +
                 VectorBytes(c.text) + VectorBytes(c.nulls) + VectorBytes(c.bytes);
        for (const QByteArray& a : c.bytes)
            bytes += a.capacity();
        // Each distinct text: its characters, its slot in the table and its hash entry
        // (node with the key's handle and the id, plus the bucket).
        bytes += VectorBytes(c.strings);
        for (const QString& s : c.strings)
            bytes += qint64(s.capacity()) * 2 + 16;
        // A dropped hash has no entries and adds nothing here.
        bytes += qint64(c.ids.size()) * qint64(sizeof(QString) + sizeof(quint32) + 16);
    }
    return bytes;
}
