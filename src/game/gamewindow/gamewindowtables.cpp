// The fixed properties of stages by their file name: the average colour of the background
// and the stages whose world update is heavy.
#include "gamewindow.h"

namespace {

// The first prefix the name starts with decides; keep the order.
struct BackgroundColourEntry {
    // Start of the stage file names this entry covers.
    const char* prefix;
    // Colour text passed as it stands to DOZE::Colour.
    const char* colour;
};

// Searched in order and the first matching prefix wins, so a longer name must come before any
// shorter prefix of it: "future1" sits after all the "future1…" entries and catches only the other
// names starting with it, such as "future1zk". In the other direction "dino10" meets "dino1" first
// and takes its colour.
const BackgroundColourEntry BACKGROUND_COLOURS[] = {
    // Dinosaurs
    {"ant_explode", "554321"},  {"bone", "899434"},          {"dino1", "554321"},
    {"dino2", "554321"},        {"dino3", "554321"},         {"dino4", "554321"},
    {"dino5", "899434"},        {"dino6", "899434"},         {"dino7", "899434"},
    {"dino8", "899434"},        {"dino9", "899434"},         {"grass10", "464544"},
    {"dinoegg1a", "899434"},    {"dinoegg1b", "554321"},     {"dinoegg1c", "554321"},
    {"dinoegg2a", "554321"},    {"dinogoo1a", "899434"},     {"dinotrex1a", "899434"},
    {"dinotwoflush", "899434"}, {"dinowater1a", "454e80"},   {"dinowater1b", "c0b391"},
    {"dinowater1c", "899434"},  {"dinowater1d", "899434"},
    // Egypt
    {"egypt1a", "403417"},      {"egypt1b", "403417"},       {"egypt1c", "96907f"},
    {"egypt1d", "c0b391"},      {"egypt1e", "c0b391"},       {"egypt1f", "c0b391"},
    {"egypt1g", "c0b391"},      {"egyptcat", "c0b391"},      {"egyptcow", "c0b391"},
    {"egyptgoo", "96907f"},     {"egypthippo", "c0b391"},    {"egypthorse1a", "899434"},
    {"egypthorse1b", "c0b391"}, {"egyptmummy", "96907f"},    {"egyptpush", "c0b391"},
    {"egyptratcat", "c0b391"},  {"egyptsnake", "c0b391"},    {"egypttable", "96907f"},
    {"egypttwopath", "c0b391"},
    // Future
    {"future1a", "485184"},     {"future1b", "5b6b96"},      {"future1c", "6c82a1"},
    {"future1d", "7791a6"},     {"future1e", "91b5bf"},      {"future1f", "a3cccc"},
    {"future1g", "554321"},     {"future1h", "554321"},      {"future1i", "554321"},
    {"future1j", "554321"},     {"future1k", "899434"},      {"future1l", "899434"},
    {"future1m", "899434"},     {"future1zl", "888c61"},     {"future1zm", "ffffff"},
    {"future1zn", "ffffff"},    {"future1zo", "ffffff"},     {"future1", "000000"},
    {"futurebrain", "899434"},  {"futurecatrapid", "899434"}, {"futurecatrat", "554321"},
    {"futuregoo", "554321"},    {"futurehover", "899434"},   {"futurelaser", "899434"},
    {"futureshuttle", "000000"}, {"futuretank", "899434"},   {"futurevacuum", "554321"},
    // Japan
    {"japan1a", "554321"},      {"japan1b", "554321"},       {"japan1c", "554321"},
    {"japan1d", "554321"},      {"japan1e", "899434"},       {"japan1f", "899434"},
    {"japan1g", "899434"},      {"japanblossom1", "899434"}, {"japanmonster", "899434"},
    {"japanmouse", "554321"},   {"japanninja", "554321"},    {"japanstatue1a", "554321"},
    {"japanstatue1b", "554321"}, {"japansword", "899434"},   {"japantea", "403417"},
    // Laboratory
    {"lab1a", "dee1e6"},        {"lab1b", "dee1e6"},         {"lab1c", "c1d2d7"},
    {"lab2a", "dee1e6"},        {"lab3a", "dee1e6"},         {"lab4a", "c1d2d7"},
    {"labcalliper", "dee1e6"},  {"labcandy", "dee1e6"},      {"labcatcompete", "c1d2d7"},
    {"labcats1", "c1d2d7"},     {"labchalk", "dee1e6"},      {"labpaper", "c1d2d7"},
    {"labreplicant", "c1d2d7"},
    // Rome
    {"rome1a", "403417"},       {"rome1b", "403417"},        {"rome1c", "403417"},
    {"rome1d", "60605a"},       {"rome1e", "c0b391"},        {"rome1f", "c0b391"},
    {"rome1g", "c0b391"},       {"rome1h", "c0b391"},        {"romebal", "c0b391"},
    {"romeglad", "c0b391"},     {"romelionfish", "c0b391"},  {"romemosaik", "c0b391"},
    {"romerat", "403417"},      {"rometoga", "60605a"},
    // Worms
    {"worm1", "554321"},
};

// Matched whole and case-sensitively, like the names below; no prefix match here.
const char* const REALLY_REALLY_SLOW_LEVEL = "dino10";
const char* const REALLY_SLOW_LEVELS[] = {
    "romeglad1b", "romegladcas1b", "future1l", "romemosaik1a", "egypt1d", "egypt1e",
};

} // namespace

DOZE::Colour GameWindow::getLevelAverageBackgroundColourStatic(const std::string& name)
{
    for (const BackgroundColourEntry& entry : BACKGROUND_COLOURS) {
        // compare fails whenever the name is shorter than the prefix, so no out-of-range read
        // happens.
        if (name.compare(0, std::string::traits_type::length(entry.prefix), entry.prefix) == 0) {
            return DOZE::Colour(std::string(entry.colour));
        }
    }
    // A name matching no prefix gets opaque mid grey.
    return DOZE::Colour(0.5f, 0.5f, 0.5f, 1.0f);
}

bool GameWindow::isReallyReallySlowUpdateLevel(const std::string& name)
{
    return name == REALLY_REALLY_SLOW_LEVEL;
}

bool GameWindow::isReallySlowUpdateLevel(const std::string& name)
{
    // The really-really-slow stage also counts as really slow.
    if (isReallyReallySlowUpdateLevel(name)) {
        return true;
    }
    for (const char* slow : REALLY_SLOW_LEVELS) {
        if (name == slow) {
            return true;
        }
    }
    return false;
}
