#pragma once

// The verdict file: what is known of every table, written by decide_tables as it goes and read
// back by it (to go on where it stopped) and by the tests. Lines:
//   # ...                          a comment
//   checked FIRST LAST POSITIONS   every table FIRST..LAST not on a line of its own was won within
//                                  POSITIONS positions
//   TABLE won|unwinnable|undecided POSITIONS
//                                  a table not won at the first pass, after POSITIONS positions;
//                                  the last line for a table holds
#include "Deal.h"
#include "Solver.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace quindro::verdicts {

struct Entry
{
    SolveVerdict Verdict = SolveVerdict::OutOfBudget;
    int64_t Positions = 0;
};

struct CheckedRange
{
    int32_t First = 0;
    int32_t Last = 0;
    int64_t Positions = 0;
};

struct Verdicts
{
    std::vector<CheckedRange> Checked;
    std::map<int32_t, Entry> Tables; // those not won at the first pass

    bool checked(int32_t table) const
    {
        for (const CheckedRange& r : Checked)
            if (r.First <= table && table <= r.Last)
                return true;
        return false;
    }
    // Nullopt for a table neither checked nor listed.
    std::optional<SolveVerdict> verdict(int32_t table) const
    {
        if (const auto it = Tables.find(table); it != Tables.end())
            return it->second.Verdict;
        if (checked(table))
            return SolveVerdict::Winnable;
        return std::nullopt;
    }
};

inline const char* Word(SolveVerdict v)
{
    switch (v) {
    case SolveVerdict::Winnable:
        return "won";
    case SolveVerdict::Unwinnable:
        return "unwinnable";
    case SolveVerdict::OutOfBudget:
        return "undecided";
    }
    return "undecided";
}

inline std::optional<SolveVerdict> VerdictOfWord(const std::string& word)
{
    for (SolveVerdict v :
         {SolveVerdict::Winnable, SolveVerdict::Unwinnable, SolveVerdict::OutOfBudget})
        if (word == Word(v))
            return v;
    return std::nullopt;
}

// A missing file reads as nothing known; a line it cannot read ends the reading there, as a
// line cut short by a stopped run would (the lines after it are read again from the run).
inline Verdicts Read(const std::string& path)
{
    Verdicts all;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "checked") {
            CheckedRange r;
            if (!(words >> r.First >> r.Last >> r.Positions))
                break;
            all.Checked.push_back(r);
            continue;
        }
        std::string word;
        Entry e;
        int32_t table = 0;
        try {
            table = std::stoi(first);
        } catch (...) {
            break;
        }
        if (!(words >> word >> e.Positions) || !VerdictOfWord(word))
            break;
        e.Verdict = *VerdictOfWord(word);
        all.Tables[table] = e;
    }
    return all;
}

inline std::string EntryLine(int32_t table, const Entry& e)
{
    return std::to_string(table) + " " + Word(e.Verdict) + " " + std::to_string(e.Positions);
}

inline std::string CheckedLine(const CheckedRange& r)
{
    return "checked " + std::to_string(r.First) + " " + std::to_string(r.Last) + " " +
           std::to_string(r.Positions);
}

} // namespace quindro::verdicts
