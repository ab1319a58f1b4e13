#pragma once

#include <array>
#include <cstdint>

namespace quindro {

constexpr int GridColumns = 10;
constexpr int GridRows = 4;
constexpr int CellWidth = 71;
constexpr int CellHeight = 96;

struct Cell
{
    int16_t Column = 0;
    int16_t Row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Point
{
    double X = 0;
    double Y = 0;
};

// Which card lies in which cell: card numbers 1..32, 0 for an empty cell.
class TableGrid
{
public:
    int16_t at(int column, int row) const { return m_cells[row][column]; }
    int16_t at(Cell c) const { return at(c.Column, c.Row); }
    void set(int column, int row, int16_t cardNumber) { m_cells[row][column] = cardNumber; }
    void set(Cell c, int16_t cardNumber) { set(c.Column, c.Row, cardNumber); }
    void clear() { m_cells = {}; }

    friend bool operator==(const TableGrid&, const TableGrid&) = default;

private:
    std::array<std::array<int16_t, GridColumns>, GridRows> m_cells{};
};

// Top-left corner of a cell in table pixels.
inline Point CellCorner(Cell c)
{
    return {double(CellWidth * c.Column), double(CellHeight * c.Row)};
}

// The cell a position falls in, unclamped. Positions are never negative.
Cell CellOfPosition(double x, double y);

} // namespace quindro
