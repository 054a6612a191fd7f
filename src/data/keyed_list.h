#pragma once

#include "app/app_error.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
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
        if (const std::optional<qint64> number = NumberOf(keyText)) {
            const auto it = m_byNumber.constFind(*number);
            return it == m_byNumber.constEnd() ? nullptr : m_items[*it];
        }
        const auto it = m_byText.constFind(keyText.toCaseFolded());
        return it == m_byText.constEnd() ? nullptr : m_items[*it];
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
        m_byNumber.clear();
        m_byText.clear();
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto rbegin() const { return m_items.rbegin(); }
    auto rend() const { return m_items.rend(); }

private:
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
        const qsizetype before = index.size();
        size_t& position = index[key]; // one hash lookup for the test and the insert
        if (index.size() == before)
            throw AppError(457, QStringLiteral("Collection"),
                           QStringLiteral("This key is already associated with an element of "
                                          "this collection"));
        position = m_items.size();
        m_items.push_back(std::move(item));
    }

    std::vector<Ptr> m_items;
    QHash<qint64, size_t> m_byNumber; // keys written by KeyText -> position in m_items
    QHash<QString, size_t> m_byText;  // every other key, folded -> position in m_items
};
