// blockquiz-placement: shows what the placement evaluator decides for boards given as text.
//
// Input, repeated until the end: 20 lines of 10 characters ('.' empty, one of "IOTSZJL" a block),
// then a line with the released piece letter and the next piece letter ('-' for none).
// Output, one line per board: the best total ("%.17g") followed by every best candidate as
// "rotation x", in rotation-then-x order; "none" when no candidate can enter.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "playfield/grid.h"
#include "playfield/placement_evaluator.h"

namespace {

constexpr std::string_view PIECE_LETTERS = "IOTSZJL";

std::optional<game::TileType> piece_from_letter(char letter) {
    const std::size_t index = PIECE_LETTERS.find(letter);
    if (index == std::string_view::npos) return std::nullopt;
    return game::tile_type_from_int(static_cast<int>(index) + 1);
}

// Drops a trailing carriage return so files written on any system read the same.
void trim_line_end(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

struct Reader {
    std::istream& in;
    int line_number = 0;

    bool next_line(std::string& line) {
        if (!std::getline(in, line)) return false;
        ++line_number;
        trim_line_end(line);
        return true;
    }
};

bool fail(const Reader& reader, const std::string& message) {
    std::cerr << "blockquiz-placement: line " << reader.line_number << ": " << message << "\n";
    return false;
}

bool read_grid_row(Reader& reader, const std::string& line, game::Grid& grid, int y) {
    if (line.size() != static_cast<std::size_t>(game::GRID_COLUMNS)) {
        return fail(reader, "a board row needs exactly 10 characters, got " + std::to_string(line.size()));
    }
    for (int x = 0; x < game::GRID_COLUMNS; ++x) {
        const char c = line[static_cast<std::size_t>(x)];
        if (c == '.') {
            grid[y][x] = game::TileType::EMPTY;
        } else if (const auto type = piece_from_letter(c)) {
            grid[y][x] = *type;
        } else {
            return fail(reader,
                        std::string("unexpected character '") + c + "' in a board row (use '.' or IOTSZJL)");
        }
    }
    return true;
}

// The pieces line: two letters, separated by blanks or not ("S I", "SI").
bool read_pieces(Reader& reader, const std::string& line, game::TileType& piece, game::TileType& next) {
    std::string letters;
    for (char c : line) {
        if (c != ' ' && c != '\t') letters += c;
    }
    if (letters.size() != 2) {
        return fail(reader, "expected the released and the next piece letter, e.g. \"S I\" or \"T -\"");
    }
    const auto released = piece_from_letter(letters[0]);
    if (!released) return fail(reader, "the released piece must be one of IOTSZJL");
    piece = *released;
    if (letters[1] == '-') {
        next = game::TileType::EMPTY;
        return true;
    }
    const auto following = piece_from_letter(letters[1]);
    if (!following) return fail(reader, "the next piece must be one of IOTSZJL or '-'");
    next = *following;
    return true;
}

void print_decision(const game::ScoredCandidates& candidates) {
    if (candidates.count == 0) {
        std::printf("none\n");
        return;
    }
    double best = candidates.items[0].total;
    for (const game::ScoredCandidate& candidate : candidates) {
        if (candidate.total > best) best = candidate.total;
    }
    std::printf("%.17g", best);
    // The candidates come in enumeration order, which is rotation, then x.
    for (const game::ScoredCandidate& candidate : candidates) {
        if (candidate.total == best) std::printf(" %d %d", candidate.rotation, candidate.x);
    }
    std::printf("\n");
}

}  // namespace

int main() {
    Reader reader{std::cin};
    const game::PlacementEvaluator evaluator;
    std::string line;
    int boards = 0;
    while (true) {
        // Blank lines between boards are allowed.
        bool have_line = reader.next_line(line);
        while (have_line && line.find_first_not_of(" \t") == std::string::npos)
            have_line = reader.next_line(line);
        if (!have_line) break;

        game::Grid grid{};
        for (int y = 0; y < game::GRID_ROWS; ++y) {
            if (y > 0 && !reader.next_line(line)) {
                fail(reader, "the board ends after " + std::to_string(y) + " of 20 rows");
                return 1;
            }
            if (!read_grid_row(reader, line, grid, y)) return 1;
        }
        if (!reader.next_line(line)) {
            fail(reader, "the board is missing its line of piece letters");
            return 1;
        }
        game::TileType piece = game::TileType::EMPTY;
        game::TileType next = game::TileType::EMPTY;
        if (!read_pieces(reader, line, piece, next)) return 1;
        print_decision(evaluator.score_candidates(grid, piece, next));
        ++boards;
    }
    if (boards == 0) {
        std::cerr << "blockquiz-placement: no board on standard input\n";
        return 1;
    }
    return 0;
}
