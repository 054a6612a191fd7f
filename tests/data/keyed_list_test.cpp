// The keyed list behind every collection: key texts match without regard to letter case, and
// the decimal keys that records are filed under match exactly the texts that name them.
#include "data/keyed_list.h"

#include <gtest/gtest.h>

namespace {

struct Item {
    int id;
};

using List = KeyedList<Item>;

int idOf(const List& list, const QString& key)
{
    const List::Ptr item = list.find(key);
    return item ? item->id : 0;
}

TEST(KeyedList, FindsEachKeyByTheTextsThatNameIt)
{
    List list;
    list.append(12, std::make_shared<Item>(Item{1}));
    list.append(QStringLiteral("0K#2"), std::make_shared<Item>(Item{2}));
    list.append(-7, std::make_shared<Item>(Item{3}));
    list.append(QStringLiteral("7k"), std::make_shared<Item>(Item{4}));
    list.append(QStringLiteral("Abc"), std::make_shared<Item>(Item{5}));

    const struct {
        const char16_t* key;
        int id; // 0: not found
    } cases[] = {
        {u"12K", 1},  {u"12k", 1}, {u"12\u212A", 1}, // the Kelvin sign folds to "k"
        {u"012K", 0}, {u"12", 0},  {u"+12K", 0},     {u"12 K", 0}, {u"0k#2", 2}, {u"0K", 0},
        {u"-7K", 3},  {u"7K", 4},  {u"ABC", 5},      {u"", 0},     {u"K", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idOf(list, QString::fromUtf16(c.key)), c.id)
            << QString::fromUtf16(c.key).toStdString();
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.at(3)->id, 3); // positions keep the order of adding
}

TEST(KeyedList, RefusesAKeyFiledAlreadyWhateverItsSpelling)
{
    List list;
    list.append(5, std::make_shared<Item>(Item{1}));
    list.append(QStringLiteral("x"), std::make_shared<Item>(Item{2}));
    for (const QString& again : {QStringLiteral("5k"), QStringLiteral("5K"), QStringLiteral("X")}) {
        try {
            list.append(again, std::make_shared<Item>(Item{3}));
            ADD_FAILURE() << "no error for " << again.toStdString();
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), 457);
        }
    }
    EXPECT_THROW(list.append(5, std::make_shared<Item>(Item{3})), AppError);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(idOf(list, QStringLiteral("5K")), 1);
    list.clear();
    EXPECT_EQ(idOf(list, QStringLiteral("5K")), 0);
    EXPECT_THROW(list.get(QStringLiteral("5K")), AppError);
}

// A record with an auto key of its own, which a store may change while it is filed.
struct Record {
    int Key = 0;
};

TEST(KeyedList, RecordsThatTakeANewKeyAreFiledUnderItAtTheSamePosition)
{
    KeyedList<Record> list;
    const auto first = std::make_shared<Record>(Record{12});
    const auto unsaved = std::make_shared<Record>(Record{0});
    const auto third = std::make_shared<Record>(Record{14});
    list.append(first->Key, first);
    list.append(QStringLiteral("0K#2"), unsaved); // its first store failed
    list.append(third->Key, third);

    first->Key = 20;   // stored again: its row had been removed
    unsaved->Key = 21; // stored at last
    const struct {
        const char* key;
        std::shared_ptr<Record> record; // none: not found
    } cases[] = {
        {"20K", first},   {"20k", first},    {"12K", nullptr},
        {"21K", unsaved}, {"0K#2", nullptr}, {"14K", third},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.find(QLatin1String(c.key)), c.record) << c.key;
    EXPECT_EQ(list.at(1), first);
    EXPECT_EQ(list.at(2), unsaved);
    EXPECT_EQ(list.count(), 3);
    EXPECT_THROW(list.get(QStringLiteral("12K")), AppError);

    // The old key is free for another record, also before any lookup; a new key already taken
    // leaves the record reachable by position only.
    const auto mover = std::make_shared<Record>(Record{30});
    list.append(mover->Key, mover);
    mover->Key = 31;
    const auto another = std::make_shared<Record>(Record{30});
    EXPECT_NO_THROW(list.append(30, another));
    EXPECT_EQ(list.find(QStringLiteral("30K")), another);
    EXPECT_EQ(list.find(QStringLiteral("31K")), mover);
    EXPECT_THROW(list.append(31, std::make_shared<Record>(Record{31})), AppError);
    third->Key = 20;
    EXPECT_EQ(list.find(QStringLiteral("20K")), first);
    EXPECT_EQ(list.find(QStringLiteral("14K")), nullptr);
    EXPECT_EQ(list.at(3), third);
    EXPECT_EQ(list.count(), 5);
}

} // namespace
