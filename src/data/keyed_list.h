#pragma once

#include "app/app_error.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The ordered keyed list behind every collection: records keep the order in which they were
// added, positions count from 1, and each record is filed under a text key (the decimal key
// followed by "K") that matches without regard to letter case. Records are shared so that a
// record held as the current one outlives a reload of its list.
template <class T> class KeyedList {
public:
    using Ptr = std::shared_ptr<T>;

    static QString KeyText(long long key) { return QString::number(key) + QLatin1Char('K'); }

    void append(const QString& keyText, Ptr item)
    {
        const QString folded = keyText.toCaseFolded();
        if (m_index.contains(folded))
            throw AppError(457, QStringLiteral("Collection"),
                           QStringLiteral("This key is already associated with an element of "
                                          "this collection"));
        m_index.insert(folded, m_items.size());
        m_items.push_back(std::move(item));
    }
    void append(long long key, Ptr item) { append(KeyText(key), std::move(item)); }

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
        const auto it = m_index.constFind(keyText.toCaseFolded());
        return it == m_index.constEnd() ? nullptr : m_items[*it];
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
        m_index.clear();
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto rbegin() const { return m_items.rbegin(); }
    auto rend() const { return m_items.rend(); }

private:
    std::vector<Ptr> m_items;
    QHash<QString, size_t> m_index; // folded key text -> position in m_items
};
