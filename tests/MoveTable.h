/*
 * Gives tests a fixed map of the locations, with a lookup by code and then by direction. The route
 * planner in Road finds its current location with moveAt and asks toward where each passable arrow
 * leads. For example, moveAt("w").toward("up") gives "ad". Rows follow the root's frames, so row 0
 * is frame 6 and row 47 is frame 53.
 */
#pragma once
// Where each of the 48 locations leads, written out here as the level gives
// it, so that the tests do not take the game's own table as their oracle.
#include <array>
#include <stdexcept>
#include <string>

// A target may be the location itself: "a" has "a" to its left and below. These are targets only;
// whether an arrow exists or passes is decided elsewhere.
struct Move {
  const char* code;
  const char* up;
  const char* left;
  const char* right;
  const char* down;

  std::string toward(const std::string& dir) const {
    if (dir == "up") return up;
    if (dir == "left") return left;
    if (dir == "right") return right;
    if (dir == "down") return down;
    throw std::invalid_argument("no direction " + dir);
  }
};

// In frame order: the root's frames 6 to 53.
inline constexpr std::array<Move, 48> kMoves{{
    {"a", "g", "a", "b", "a"},
    {"b", "a", "a", "c", "a"},
    {"c", "i", "b", "d", "a"},
    {"d", "h", "c", "e", "a"},
    {"e", "l", "d", "f", "a"},
    {"f", "m", "e", "g", "a"},
    {"g", "o", "f", "h", "a"},
    {"h", "n", "g", "i", "c"},
    {"i", "o", "h", "j", "c"},
    {"j", "p", "i", "k", "a"},
    {"k", "q", "j", "l", "a"},
    {"l", "s", "k", "m", "e"},
    {"m", "s", "l", "a", "f"},
    {"n", "u", "n", "o", "i"},
    {"o", "u", "n", "p", "i"},
    {"p", "v", "o", "q", "j"},
    {"q", "v", "p", "r", "i"},
    {"r", "a", "q", "s", "l"},
    {"s", "y", "r", "a", "m"},
    {"t", "a", "w", "u", "o"},
    {"u", "aa", "t", "v", "o"},
    {"v", "ab", "u", "w", "p"},
    {"w", "ad", "v", "x", "t"},
    {"x", "ae", "w", "y", "t"},
    {"y", "ae", "x", "a", "s"},
    {"z", "ag", "a", "aa", "u"},
    {"aa", "ag", "z", "ab", "u"},
    {"ab", "ah", "aa", "ac", "v"},
    {"ac", "ai", "ab", "a", "v"},
    {"ad", "aj", "a", "ae", "w"},
    {"ae", "aj", "ad", "a", "y"},
    {"af", "al", "a", "ag", "y"},
    {"ag", "al", "af", "ah", "aa"},
    {"ah", "an", "ag", "ai", "ab"},
    {"ai", "a", "ah", "aj", "ac"},
    {"aj", "aq", "an", "a", "ae"},
    {"ak", "a", "a", "al", "af"},
    {"al", "an", "ak", "am", "af"},
    {"am", "a", "al", "an", "aj"},
    {"an", "at", "am", "ao", "ah"},
    {"ao", "a", "an", "ap", "al"},
    {"ap", "a", "ao", "aq", "a"},
    {"aq", "a", "ap", "ar", "aj"},
    {"ar", "a", "aq", "a", "a"},
    {"as", "a", "ao", "at", "a"},
    {"at", "av", "as", "au", "an"},
    {"au", "a", "at", "a", "a"},
    {"av", "a", "ao", "a", "at"},
}};

// Compares whole codes, so "a" does not match "aa". The reference points into the constant table
// and stays valid for the whole run.
inline const Move& moveAt(const std::string& code) {
  for (const Move& m : kMoves)
    if (code == m.code) return m;
  // Labels that are not locations, such as "menuz", end here, so a route can only be planned from
  // a room.
  throw std::invalid_argument("no location " + code);
}
