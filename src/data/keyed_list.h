#pragma once

#include "app/app_error.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <concepts>
#include <memory>
#include <optional>
#include <vector>

// A record class with an auto key, held as its member Key.
template <class T>
concept KeyedRecord = requires(const T& record)
{
    static_cast<long long>(record.Key);
};

// The ordered keyed list behind every collection: records keep the order in which they were
// added, positions count from 1, and each record is filed under a text key (the decimal key
// followed by "K") that matches without regard to letter case. Records are shared so that a
// record held as the current one outlives a reload of its list.
//
// A record with a Key of its own may get another one while filed: a store that finds its row
// removed inserts a new row, and a record whose first store failed gets its key from a later one.
// The list then files it under its new key (and no longer under the old one) at its next lookup.
template <class T> class KeyedList {
public:
    using Ptr = std::shared_ptr<T>;

    static QString KeyText(long long key) { return QString::number(key) + QLatin1Char('K'); }

    void append(const QString& keyText, Ptr item)
    {
        if (const std::optional<qint64> number = NumberOf(keyText))
            file(m_byNumber, *number, std::move(item));
        else
            file(m_byText, keyText.toCaseFolded(), std::move(item));
    }
    void append(long long key, Ptr item)
    {
        if (key >= 0)
            file(m_byNumber, key, std::move(item));
        else
            append(KeyText(key), std::move(item));
    }

    // The record at position (from 1); outside the list an error to the caller.
    Ptr at(int position) const
    {
        if (position < 1 || position > count())
            throw AppError(9, QStringLiteral("Collection"),
                           QStringLiteral("Subscript out of range"));
        return m_items[static_cast<size_t>(position - 1)];
    }

    // The record filed under keyText, or none.
    Ptr find(const QString& keyText) const
    {
        const std::optional<size_t> position = lookUp(keyText);
        if constexpr (KeyedRecord<T>) {
            // Not there, or there but keyed otherwise by now: file moved records anew first.
            if (!position || movedAt(*position)) {
                refileMoved();
                const std::optional<size_t> again = lookUp(keyText);
                return again ? m_items[*again] : nullptr;
            }
        }
        return position ? m_items[*position] : nullptr;
    }

    // The record filed under keyText; a missing key is an error to the caller.
    Ptr get(const QString& keyText) const
    {
        Ptr item = find(keyText);
        if (!item)
            throw AppError(5, QStringLiteral("Collection"),
                           QStringLiteral("Invalid procedure call or argument"));
        return item;
    }

    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void clear()
    {
        m_items.clear();
        m_filedKeys.clear();
        m_byNumber.clear();
        m_byText.clear();
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto rbegin() const { return m_items.rbegin(); }
    auto rend() const { return m_items.rend(); }

private:
    std::optional<size_t> lookUp(const QString& keyText) const
    {
        if (const std::optional<qint64> number = NumberOf(keyText)) {
            const auto it = m_byNumber.constFind(*number);
            return it == m_byNumber.constEnd() ? std::nullopt : std::optional<size_t>(*it);
        }
        const auto it = m_byText.constFind(keyText.toCaseFolded());
        return it == m_byText.constEnd() ? std::nullopt : std::optional<size_t>(*it);
    }

    // Whether the record at position has a key other than the one it was filed with.
    bool movedAt(size_t position) const
    {
        if constexpr (KeyedRecord<T>)
            return static_cast<long long>(m_items[position]->Key) != m_filedKeys[position];
        else
            return false;
    }

    // Files every record whose key changed under its new key, keeping its position. A record
    // whose new key another record holds (or that has lost its key) stays unfiled: still in the
    // list, found by position only.
    void refileMoved() const
    {
        for (size_t position = 0; position < m_items.size(); ++position) {
            if (!movedAt(position))
                continue;
            unfile(position);
            const long long key = static_cast<long long>(m_items[position]->Key);
            m_filedKeys[position] = key;
            if (key == 0)
                continue;
            if (key > 0) {
                if (!m_byNumber.contains(key))
                    m_byNumber.insert(key, position);
            } else {
                const QString text = KeyText(key).toCaseFolded();
                if (!m_byText.contains(text))
                    m_byText.insert(text, position);
            }
        }
    }

    // Removes the index entry that points at position.
    void unfile(size_t position) const
    {
        const long long old = m_filedKeys[position];
        if (old >= 0) {
            const auto it = m_byNumber.find(old);
            if (it != m_byNumber.end() && *it == position) {
                m_byNumber.erase(it);
                return;
            }
        }
        // Filed under a text of its own (a record not stored yet) or a negative key.
        for (auto it = m_byText.begin(); it != m_byText.end(); ++it) {
            if (*it == position) {
                m_byText.erase(it);
                return;
            }
        }
    }

    // The number of a key text written as KeyText writes it (digits without sign or leading
    // zero, then "K" in either case, or a character that folds to it); none for any other text.
    // Such keys are filed by number: whole result histories are filed this way, and numbers hash
    // far faster than texts.
    static std::optional<qint64> NumberOf(QStringView keyText)
    {
        const qsizetype digits = keyText.size() - 1;
        if (digits < 1 || digits > 18 || (digits > 1 && keyText.front() == u'0') ||
            keyText.back().toCaseFolded() != u'k')
            return std::nullopt;
        qint64 number = 0;
        for (qsizetype i = 0; i < digits; ++i) {
            const char16_t c = keyText[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            number = number * 10 + (c - u'0');
        }
        return number;
    }

    template <class Index, class Key> void file(Index& index, const Key& key, Ptr item)
    {
        qsizetype before = index.size();
        size_t* position = &index[key]; // one hash lookup for the test and the insert
        if (index.size() == before) {
            // The key may still name a record that has moved to another key since.
            bool freed = false;
            if constexpr (KeyedRecord<T>) {
                if (movedAt(*position)) {
                    refileMoved();
                    before = index.size();
                    position = &index[key];
                    freed = index.size() != before;
                }
            }
            if (!freed)
                throw AppError(457, QStringLiteral("Collection"),
                               QStringLiteral("This key is already associated with an element "
                                              "of this collection"));
        }
        *position = m_items.size();
        if constexpr (KeyedRecord<T>)
            m_filedKeys.push_back(static_cast<long long>(item->Key));
        m_items.push_back(std::move(item));
    }

    std::vector<Ptr> m_items;
    // Records that move to a new key are filed anew by lookups, which are const.
    mutable std::vector<long long> m_filedKeys; // each record's Key when it was filed
    mutable QHash<qint64, size_t> m_byNumber;   // keys written by KeyText -> position in m_items
    mutable QHash<QString, size_t> m_byText;    // every other key, folded -> position in m_items
};
