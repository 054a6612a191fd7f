/*
 * Exposes a score control's tables to assistive technology as accessible tables and cells that
 * have no widgets behind them. A factory gives each ctlGameScores widget a ScoreSheet. The sheet
 * lists the widget's own children first, then one ScoreTable per ReadableTable, and builds the
 * tables again whenever the control's TablesDrawn() count changes. Each table registers one
 * ScoreCell per row and column in the accessibility cache and deletes them in its destructor, as
 * the sheet does with its tables. Tables and cells report themselves read-only, and their setText
 * does nothing.
 */
#include "screens/accessible_score_sheet.h"

#include "screens/game_scores.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <vector>

namespace {

// The tables and cells have no widget of their own: they live in the accessibility cache,
// registered by their owner and deleted by it (the table owns its cells, the sheet its tables).

class ScoreCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table pointer is not owned: the table deletes its cells in its own destructor, so it
    // outlives every cell that points to it.
    ScoreCell(QAccessibleInterface* table, int row, int column, QString text)
        : m_table(table), m_row(row), m_column(column), m_text(std::move(text))
    {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    // Cells have no geometry of their own, so window and rectangle come from the table, whose
    // rectangle is in turn the sheet's.
    QWindow* window() const override { return m_table->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_table; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        // Only the name carries the cell's text; every other text kind is empty.
        return kind == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return m_table->rect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Lets a screen reader reach the row and column queries below; any other interface type is
        // refused with null.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    // Each cell spans exactly one row and one column, and no header cells are exposed; header
    // names come through the table's columnDescription() instead.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_table; }

private:
    QAccessibleInterface* m_table;
    int m_row;
    int m_column;
    QString m_text;
};

class ScoreTable final : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    // Cells are made row by row, so a cell's child index is row * columnCount() + column, the same
    // formula cellAt() uses.
    ScoreTable(QAccessibleInterface* sheet, ReadableTable table)
        : m_sheet(sheet), m_table(std::move(table))
    {
        // The column count comes from the headers: a row with more values loses the extra ones,
        // and a row with fewer gets empty strings from value().
        for (int row = 0; row < m_table.rows.size(); ++row)
            for (int column = 0; column < columnCount(); ++column) {
                auto* cell = new ScoreCell(this, row, column, m_table.rows[row].value(column));
                // Only the cache id is kept; the interface is looked up through the cache on every
                // access.
                m_cells.push_back(QAccessible::registerAccessibleInterface(cell));
            }
    }
    ~ScoreTable() override
    {
        for (QAccessible::Id cell : m_cells)
            QAccessible::deleteAccessibleInterface(cell);
    }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_sheet->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_sheet; }
    // An index outside the cell list gives null.
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < int(m_cells.size())
                   ? QAccessible::accessibleInterface(m_cells[size_t(index)])
                   : nullptr;
    }
    int childCount() const override { return int(m_cells.size()); }
    // Linear search over the cells; -1 when the interface is not one of this table's cells.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (QAccessible::accessibleInterface(m_cells[i]) == child)
                return int(i);
        return -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? m_table.title : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return m_sheet->rect(); }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Example: with 3 headers, row 2 column 1 is child 2 * 3 + 1 = 7; any coordinate out of
        // range gives null.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return child(row * columnCount() + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return m_table.headers.value(column); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return int(m_table.headers.size()); }
    int rowCount() const override { return int(m_table.rows.size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Model changes are ignored because the sheet replaces whole tables whenever the control draws
    // new ones.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QAccessibleInterface* m_sheet;
    ReadableTable m_table;
    std::vector<QAccessible::Id> m_cells;
};

// The control's widgets (the game's name) come first, then its tables, built again whenever
// the control has drawn other tables.
class ScoreSheet final : public QAccessibleWidget {
public:
    explicit ScoreSheet(ctlGameScores* sheet) : QAccessibleWidget(sheet, QAccessible::Pane) {}
    // Deleting the sheet deletes its tables, and through them their cells.
    ~ScoreSheet() override { clearTables(); }

    int childCount() const override
    {
        // Every query refreshes first, so counts and indexes always describe the tables the
        // control drew last.
        refresh();
        return QAccessibleWidget::childCount() + int(m_tables.size());
    }
    QAccessibleInterface* child(int index) const override
    {
        refresh();
        // Example: with 1 widget child and 2 tables, index 0 is the widget, 1 and 2 are the
        // tables, and 3 gives null.
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const size_t table = size_t(index - widgets);
        return table < m_tables.size() ? QAccessible::accessibleInterface(m_tables[table])
                                       : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        refresh();
        // Tables are searched first; anything else is left to the widget's own lookup.
        for (size_t i = 0; i < m_tables.size(); ++i)
            if (QAccessible::accessibleInterface(m_tables[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    // m_drawn starts at -1, so the first query always builds the tables. On any change, the old
    // tables and their cells are deleted before the new ones are registered.
    void refresh() const
    {
        // The cast relies on the factory creating a ScoreSheet only for ctlGameScores objects.
        const auto* sheet = static_cast<const ctlGameScores*>(widget());
        if (sheet->TablesDrawn() == m_drawn)
            return;
        clearTables();
        m_drawn = sheet->TablesDrawn();
        // The const queries must build tables, and each table needs a non-const parent pointer;
        // the members touched are mutable.
        auto* self = const_cast<ScoreSheet*>(this);
        for (const ReadableTable& table : sheet->ReadableTables())
            m_tables.push_back(
                QAccessible::registerAccessibleInterface(new ScoreTable(self, table)));
    }
    void clearTables() const
    {
        for (QAccessible::Id table : m_tables)
            QAccessible::deleteAccessibleInterface(table);
        m_tables.clear();
    }

    // Cache ids of the tables, in the order ReadableTables() returned them.
    mutable std::vector<QAccessible::Id> m_tables;
    // The TablesDrawn() value the current tables were built from.
    mutable int m_drawn = -1;
};

QAccessibleInterface* accessibleSheet(const QString& className, QObject* object)
{
    // Any other class or non-widget object gets null, which leaves it to the other factories and
    // Qt's own interfaces.
    if (className == QLatin1String("ctlGameScores") && object && object->isWidgetType())
        return new ScoreSheet(static_cast<ctlGameScores*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleScoreSheet()
{
    // The local static runs the lambda only on the first call, so the factory is installed once
    // however often this function is called.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleSheet);
        return true;
    }();
    Q_UNUSED(installed)
}
