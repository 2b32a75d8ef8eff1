/*
 * Builds the plain-text report of a run from the pairing records. The cross table and the ranking
 * each fill a grid of cells, and ColumnsText pads both to columns. TourReportText joins the two
 * grids, and the SPRT line is added only when a test is given.
 */
#include "tournament/TourReport.h"

#include "tournament/CellTexts.h"
#include "tournament/Scoring.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace zandrel {
namespace {

using TRows = std::vector<std::vector<std::string>>;

// Columns two spaces apart, each as wide as its widest cell; the columns marked in
// `rightAligned` are aligned to the right. No trailing spaces.
std::string ColumnsText(const TRows& rows, const std::vector<bool>& rightAligned)
{
    // Widths grows to the longest row, so rows with fewer cells are allowed: rows of 2 and 3 cells
    // give three widths.
    std::vector<size_t> widths;
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c) {
            widths.resize(std::max(widths.size(), row.size()));
            widths[c] = std::max(widths[c], row[c].size());
        }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            // Columns beyond the end of `rightAligned` are aligned to the left, so the cross
            // table's {true} right-aligns only the number column.
            const bool right = c < rightAligned.size() && rightAligned[c];
            line += (c == 0 ? "" : "  ") + (right ? pad + row[c] : row[c] + pad);
        }
        // A line of nothing but spaces gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased and an empty line is written.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

} // namespace

std::string CrossTableText(const std::vector<std::string>& names, std::span<const TTourPairing> pairings)
{
    const size_t n = names.size();
    // One header row plus one row per program, with columns for number, name and one per program;
    // program p's column is p + 2.
    TRows rows(n + 1, std::vector<std::string>(n + 2));
    for (size_t p = 0; p < n; ++p) {
        rows[0][p + 2] = std::to_string(p + 1);
        rows[p + 1][0] = std::to_string(p + 1);
        rows[p + 1][1] = names[p];
        // The diagonal, a program against itself, shows "-"; cells of programs that never met stay
        // empty.
        rows[p + 1][p + 2] = "-";
    }
    for (const TTourPairing& pairing : pairings) {
        const auto first = static_cast<size_t>(pairing.FirstIndex);
        const auto second = static_cast<size_t>(pairing.SecondIndex);
        // With FirstIndex 0 and SecondIndex 2, this fills rows[1][4], and the mirrored cell below
        // is rows[3][2].
        rows[first + 1][second + 2] = PairingResultText(pairing);
        // The mirrored cell swaps wins and losses, so each cell reads from its row program's side.
        rows[second + 1][first + 2] =
            PairingResultText({pairing.SecondIndex, pairing.FirstIndex, pairing.SecondWins, pairing.FirstWins, pairing.Ties});
    }
    return "Cross table (wins:losses:ties of the row program against the column program)\n\n" +
           ColumnsText(rows, std::vector<bool>{true});
}

std::string RankingText(const std::vector<std::string>& names, std::span<const TTourPairing> pairings)
{
    std::vector<TProgramTotals> totals;
    for (size_t p = 0; p < names.size(); ++p)
        totals.push_back(TotalsOf(pairings, static_cast<int32_t>(p)));
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // Being stable, the sort keeps name order among equal scores, and ">" puts the highest score
    // first.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return totals[a].Score() > totals[b].Score(); });
    TRows rows{{"Rank", "Program", "W:L:T", "Score", "Rate", "Elo", "95 %"}};
    for (size_t k = 0; k < order.size(); ++k) {
        const TProgramTotals& own = totals[order[k]];
        // Without an estimate the rate and Elo show "-" and the interval stays empty.
        const std::optional<TEloEstimate> elo = EstimateElo(own);
        rows.push_back({std::to_string(k + 1), names[order[k]], fmt::format("{}:{}:{}", own.Wins, own.Losses, own.Ties),
                        std::to_string(own.Score()), elo ? fmt::format("{:.1f} %", 100 * elo->Score) : "-",
                        elo ? SignedEloText(elo->Elo) : "-", elo ? EloErrorText(*elo, "+/- ") : ""});
    }
    return "Ranking (score: 3 per win, 1 per tie; rate: a tie is half a win; Elo difference to the "
           "opponents met, with its 95 % interval)\n\n" +
           ColumnsText(rows, {true, false, true, true, true, true, false});
}

std::string SprtText(const TSprt& sprt)
{
    const TSprtPlan& plan = sprt.Plan();
    return fmt::format("SPRT: {}  LLR {:.2f}  bounds {:.2f} {:.2f}  Elo0 {:g}  Elo1 {:g}  {} simulations\n",
                       SprtDecisionText(sprt.Decision()), sprt.Llr(), plan.LowerBound(), plan.UpperBound(), plan.Elo0,
                       plan.Elo1, sprt.Simulations());
}

std::string TourReportText(const std::vector<std::string>& names, std::span<const TTourPairing> pairings,
                           const TSprt* sprt)
{
    std::string text = CrossTableText(names, pairings) + "\n" + RankingText(names, pairings);
    if (sprt != nullptr)
        text += "\n" + SprtText(*sprt);
    return text;
}

} // namespace zandrel
