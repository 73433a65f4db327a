/*
 * Holds the live level rows, each list once for one player and once for two, and turns them into
 * catalogue entries in two ways. initDownloadableLevelsNew places main rows at the coordinates
 * written in each row and bonus rows on the wrapping grid of updateBonusCoordinates.
 * initDownloadableLevels ignores the written coordinates and spreads all rows over six arcs, a
 * fixed count per arc. Both paths go through addLiveRow and addLevel, which append the entry and
 * set its times, plus its deadly flag and lock for bonus rows only. The row vectors are
 * function-local statics, built on first use and shared by both layouts.
 */
#include "leveltablerows.h"

// The live level table, and the arc layout of the same rows.

namespace leveltable {

// players == 1 gets the one-player rows and any other value gets the two-player rows. The vectors
// are built on the first call, and the same objects are returned for the rest of the run. One
// player has 48 rows and two players have 47: the two-player list drops dinowater1 and bone2, adds
// egypttwopath1, and moves several dino and egypt buttons. For example, a one-player lab2 run of
// 36 seconds misses gold at 35 and earns silver at 38.
const std::vector<MainLevelRow>& getLiveMainRows(int players)
{
    // Name, button x, button y, times (gold, silver, bronze, allowance).
    static const std::vector<MainLevelRow> onePlayer = {
        {"lab2",                  212, 159, {  35,   38,   45,   70}},
        {"lab3",                  278,  30, {  65,   70,   85,  120}},
        {"lab4",                  433,  32, {  65,   70,   85,  120}},
        {"lab1",                  500, 162, { 105,  115,  140,  194}},
        {"dinopart1",             591, 251, { 160,  176,  210,  295}},
        {"bone1",                 674, 193, {  90,  100,  125,  170}},
        {"dinopart2",             656,  64, { 190,  210,  250,  325}},
        {"dinowater1",            787,  26, { 154,  170,  205,  265}},
        {"dinoegg1",              931,  36, {  70,   77,   92,  120}},
        {"dinopart3",            1050, 108, { 165,  180,  220,  285}},
        {"dinotrex1",             973, 164, {  80,   90,  105,  135}},
        {"bone2",                 943, 256, { 155,  170,  195,  250}},
        {"dinofull",             1051, 231, { 430,  470,  545,  700}},
        {"egyptpart1",           1138, 161, { 162,  180,  205,  245}},
        {"egyptsnake1",          1151, 251, { 100,  110,  125,  160}},
        {"egyptmummy1",          1143, 340, {  85,   95,  110,  135}},
        {"egyptpart2",           1159, 435, { 150,  165,  190,  240}},
        {"egyptcat1",            1084, 485, { 180,  200,  230,  280}},
        {"egyptcow1",             985, 490, {  85,   95,  110,  150}},
        {"egypthorse1",           905, 446, { 105,  115,  130,  165}},
        {"egypthippo1",           911, 345, {  98,  108,  124,  155}},
        {"egyptratcat1",          852, 275, { 200,  220,  250,  315}},
        {"egyptfull",             767, 332, { 328,  360,  415,  520}},
        {"romepart1",             725, 422, {  50,   55,   60,   75}},
        {"romerat1",              624, 484, {  43,   47,   55,   80}},
        {"rometoga1",             508, 471, {  63,   70,   80,   95}},
        {"romepart2",             467, 364, { 119,  130,  150,  180}},
        {"romeglad1",             431, 275, { 173,  190,  220,  260}},
        {"romelionfish1",         304, 319, {  54,   60,   70,   80}},
        {"romebal1",              194, 393, { 145,  160,  180,  220}},
        {"romefull",              288, 447, { 215,  235,  265,  325}},
        {"japanpart1",            397, 428, { 110,  120,  140,  165}},
        {"japanmouse1",           379, 510, {  37,   40,   47,   56}},
        {"japanninja1",           263, 552, {  67,   74,   85,  100}},
        {"japanpart2",            210, 654, { 170,  187,  215,  260}},
        {"japanstatue1",          289, 722, {  80,   88,  100,  120}},
        {"japanblossom1",         415, 731, {  60,   66,   76,   90}},
        {"japanfull",             479, 638, { 240,  264,  300,  360}},
        {"futurepart1",           539, 552, { 255,  280,  320,  380}},
        {"futurepart2",           601, 638, { 350,  385,  440,  530}},
        {"futurecatrat1",         661, 737, { 100,  110,  125,  150}},
        {"futuretank1",           692, 637, {  43,   47,   54,   85}},
        {"futurecatrapid1",       710, 531, {  60,   66,   75,   90}},
        {"futuretank2",           802, 477, {  90,  100,  115,  135}},
        {"futurepart3",           896, 530, { 245,  270,  310,  370}},
        {"futureshuttlelaser1",   959, 617, { 108,  120,  135,  160}},
        {"futurepart4",          1061, 604, { 320,  350,  405,  485}},
        {"futurefull",           1142, 553, {1280, 1400, 1620, 1950}},
    };
    // The groups come in the same order but with their own times; futuretank1 and futuretank2 keep
    // exactly the one-player values.
    static const std::vector<MainLevelRow> twoPlayers = {
        {"lab2",                  212, 159, {  25,   28,   33,   46}},
        {"lab3",                  278,  30, {  53,   58,   70,   98}},
        {"lab4",                  433,  32, {  60,   66,   79,  111}},
        {"lab1",                  500, 162, {  79,   86,  103,  144}},
        {"dinopart1",             591, 251, { 123,  135,  162,  211}},
        {"bone1",                 670, 165, {  50,   55,   66,   86}},
        {"dinopart2",             679,  46, { 135,  149,  178,  232}},
        {"dinoegg1",              833,  26, {  60,   66,   79,  103}},
        {"dinopart3",             976,  49, { 125,  138,  165,  215}},
        {"dinotrex1",            1024, 152, {  68,   75,   90,  117}},
        {"dinofull",              928, 242, { 290,  319,  367,  459}},
        {"egyptpart1",           1044, 239, { 106,  117,  134,  168}},
        {"egyptsnake1",          1127, 159, {  95,  105,  120,  150}},
        {"egyptmummy1",          1160, 243, {  70,   77,   89,  111}},
        {"egypttwopath1",        1145, 342, {  53,   58,   67,   84}},
        {"egyptpart2",           1159, 435, { 127,  140,  160,  200}},
        {"egyptcat1",            1084, 485, { 138,  152,  175,  218}},
        {"egyptcow1",             985, 490, {  55,   61,   70,  105}},
        {"egypthorse1",           905, 446, {  82,   90,  104,  130}},
        {"egypthippo1",           911, 345, {  72,   79,   91,  114}},
        {"egyptratcat1",          852, 275, { 147,  162,  186,  232}},
        {"egyptfull",             767, 332, { 253,  278,  320,  400}},
        {"romepart1",             725, 422, {  39,   43,   49,   59}},
        {"romerat1",              624, 484, {  30,   33,   38,   60}},
        {"rometoga1",             508, 471, {  50,   55,   63,   76}},
        {"romepart2",             467, 364, {  96,  106,  121,  152}},
        {"romeglad1",             431, 275, { 134,  147,  170,  203}},
        {"romelionfish1",         304, 319, {  38,   42,   48,   58}},
        {"romebal1",              194, 393, { 130,  143,  165,  197}},
        {"romefull",              288, 447, { 148,  163,  187,  225}},
        {"japanpart1",            397, 428, {  73,   80,   92,  110}},
        {"japanmouse1",           379, 510, {  27,   30,   34,   41}},
        {"japanninja1",           263, 552, {  58,   64,   73,   88}},
        {"japanpart2",            210, 654, { 127,  140,  160,  192}},
        {"japanstatue1",          289, 722, {  53,   58,   67,   80}},
        {"japanblossom1",         415, 731, {  29,   33,   38,   46}},
        {"japanfull",             479, 638, { 182,  200,  230,  276}},
        {"futurepart1",           539, 552, { 185,  204,  234,  280}},
        {"futurepart2",           601, 638, { 250,  275,  316,  380}},
        {"futurecatrat1",         661, 737, {  84,   92,  106,  128}},
        {"futuretank1",           692, 637, {  43,   47,   54,   85}},
        {"futurecatrapid1",       710, 531, {  48,   53,   61,   73}},
        {"futuretank2",           802, 477, {  90,  100,  115,  135}},
        {"futurepart3",           896, 530, { 217,  238,  275,  330}},
        {"futureshuttlelaser1",   959, 617, {  90,   99,  114,  137}},
        {"futurepart4",          1061, 604, { 276,  304,  350,  420}},
        {"futurefull",           1142, 553, {1020, 1122, 1290, 1550}},
    };
    // The same fallback holds in getLiveBonusRows, getMainList and getBonusList: any value but 1
    // counts as two players.
    return players == 1 ? onePlayer : twoPlayers;
}

// Bonus rows carry no button position, since the grid or the arcs place them. A name may appear
// once as NORMAL and once as DEADLY, as dinoegg2 and japanmonster1 do; these become separate
// entries because getLevelDefinition also matches the deadly flag. The locks rise down the list:
// the bronze count goes from 10 to 48, then the silver count from 10 to 48, then the gold count
// from 2 to 76 in steps of 2, and each row has one nonzero count.
const std::vector<BonusLevelRow>& getLiveBonusRows(int players)
{
    // Name, variant, times (gold, silver, bronze, allowance), lock (completed, bronze,
    // silver, gold).
    static const std::vector<BonusLevelRow> onePlayer = {
        {"labcalliper1",         NORMAL, {  55,   58,   64,   75}, { 0, 10,  0,  0}},
        {"labcandy1",            NORMAL, {  48,   50,   55,   65}, { 0, 20,  0,  0}},
        {"labcatcompete1",       NORMAL, {  13,   14,   15,   16}, { 0, 30,  0,  0}},
        {"labcats1",             NORMAL, {  45,   47,   52,   60}, { 0, 40,  0,  0}},
        {"labchalk1",            NORMAL, {  43,   45,   50,   58}, { 0, 48,  0,  0}},
        {"labpaper1",            NORMAL, {  42,   44,   48,   55}, { 0,  0, 10,  0}},
        {"labreplicant1",        NORMAL, {  53,   56,   61,   70}, { 0,  0, 20,  0}},
        {"lab4",                 DEADLY, {  65,   68,   75,   85}, { 0,  0, 30,  0}},
        {"lab1",                 DEADLY, {  94,   98,  108,  125}, { 0,  0, 40,  0}},
        {"ant_explode1",         NORMAL, {  52,   55,   60,   69}, { 0,  0, 48,  0}},
        {"dinoegg1",             DEADLY, {  65,   68,   75,   85}, { 0,  0,  0,  2}},
        {"dinoegg2",             NORMAL, {  75,   79,   87,  100}, { 0,  0,  0,  4}},
        {"dinopart2",            DEADLY, { 190,  200,  220,  250}, { 0,  0,  0,  6}},
        {"dinopart3",            DEADLY, { 165,  173,  190,  220}, { 0,  0,  0,  8}},
        {"dinoegg2",             DEADLY, {  80,   84,   93,  106}, { 0,  0,  0, 10}},
        {"dinotrex1",            DEADLY, {  80,   90,  105,  135}, { 0,  0,  0, 12}},
        {"worm1",                NORMAL, { 110,  115,  130,  145}, { 0,  0,  0, 14}},
        {"dinogoo1",             NORMAL, {  30,   40,   50,   70}, { 0,  0,  0, 16}},
        {"dinofull",             DEADLY, { 430,  450,  500,  570}, { 0,  0,  0, 18}},
        {"egyptgoo1",            NORMAL, {  45,   50,   60,   80}, { 0,  0,  0, 20}},
        {"egyptpush1",           NORMAL, {  40,   42,   46,   55}, { 0,  0,  0, 22}},
        {"egyptpush2",           NORMAL, {  28,   30,   33,   40}, { 0,  0,  0, 24}},
        {"egypttable1",          NORMAL, {  65,   68,   75,   90}, { 0,  0,  0, 26}},
        {"egyptsnake1",          DEADLY, { 100,  105,  115,  130}, { 0,  0,  0, 28}},
        {"egypthippo1",          DEADLY, {  98,  102,  115,  130}, { 0,  0,  0, 30}},
        {"egyptratcat1",         DEADLY, { 220,  230,  250,  290}, { 0,  0,  0, 32}},
        {"egyptcow1",            DEADLY, { 100,  105,  115,  130}, { 0,  0,  0, 34}},
        {"romemosaik1",          NORMAL, {  40,   42,   46,   53}, { 0,  0,  0, 36}},
        {"romeglad1",            DEADLY, { 220,  230,  250,  290}, { 0,  0,  0, 38}},
        {"romelionfish1",        DEADLY, {  54,   57,   62,   72}, { 0,  0,  0, 40}},
        {"japanmonster1",        NORMAL, {  50,   53,   58,   66}, { 0,  0,  0, 42}},
        {"japansword1",          NORMAL, {  62,   65,   72,   80}, { 0,  0,  0, 44}},
        {"japantea1",            NORMAL, {  20,   22,   26,   40}, { 0,  0,  0, 46}},
        {"japanmonster1",        DEADLY, {  50,   53,   58,   66}, { 0,  0,  0, 48}},
        {"japanfull",            DEADLY, { 240,  252,  280,  320}, { 0,  0,  0, 50}},
        {"futurepart1",          DEADLY, { 255,  270,  290,  340}, { 0,  0,  0, 52}},
        {"futurebrain1",         NORMAL, {  32,   34,   37,   42}, { 0,  0,  0, 54}},
        {"futurepart2",          DEADLY, { 350,  370,  404,  460}, { 0,  0,  0, 56}},
        {"futurehoverboard1",    NORMAL, {  27,   29,   35,   45}, { 0,  0,  0, 58}},
        {"futuregoo1",           NORMAL, {  30,   35,   45,   70}, { 0,  0,  0, 60}},
        {"futurelaser1",         NORMAL, {  80,   90,  100,  120}, { 0,  0,  0, 62}},
        {"futurepart3",          DEADLY, { 280,  300,  330,  350}, { 0,  0,  0, 64}},
        {"futurevacuum1",        NORMAL, {  52,   60,   70,   85}, { 0,  0,  0, 66}},
        {"futuretank2",          DEADLY, { 110,  115,  130,  150}, { 0,  0,  0, 68}},
        {"futurepart4",          DEADLY, { 350,  360,  380,  450}, { 0,  0,  0, 70}},
        {"futurecatrat1",        DEADLY, { 120,  125,  140,  160}, { 0,  0,  0, 72}},
        {"futurecatrapiddead1",  NORMAL, {  65,   68,   75,   90}, { 0,  0,  0, 74}},
        {"futurefull",           DEADLY, {1350, 1400, 1550, 1800}, { 0,  0,  0, 76}},
    };
    // Two players get 49 bonus rows: dinotwoflush1 is added, the bronze counts run 10, 20, 30, 40,
    // 47, and the silver counts run 10, 20, 30, 40, 44, 47.
    static const std::vector<BonusLevelRow> twoPlayers = {
        {"labcalliper1",         NORMAL, {  45,   47,   52,   60}, { 0, 10,  0,  0}},
        {"labcandy1",            NORMAL, {  27,   28,   31,   36}, { 0, 20,  0,  0}},
        {"labcatcompete1",       NORMAL, {  12,   13,   14,   15}, { 0, 30,  0,  0}},
        {"labcats1",             NORMAL, {  45,   47,   52,   60}, { 0, 40,  0,  0}},
        {"labchalk1",            NORMAL, {  25,   26,   29,   33}, { 0, 47,  0,  0}},
        {"labpaper1",            NORMAL, {  33,   35,   38,   44}, { 0,  0, 10,  0}},
        {"labreplicant1",        NORMAL, {  53,   56,   61,   70}, { 0,  0, 20,  0}},
        {"lab4",                 DEADLY, {  65,   68,   75,   85}, { 0,  0, 30,  0}},
        {"lab1",                 DEADLY, {  94,   98,  108,  125}, { 0,  0, 40,  0}},
        {"dinotwoflush1",        NORMAL, {  28,   29,   32,   37}, { 0,  0, 44,  0}},
        {"ant_explode1",         NORMAL, {  45,   47,   52,   60}, { 0,  0, 47,  0}},
        {"dinoegg1",             DEADLY, {  62,   65,   72,   82}, { 0,  0,  0,  2}},
        {"dinoegg2",             NORMAL, {  65,   68,   75,   86}, { 0,  0,  0,  4}},
        {"dinopart2",            DEADLY, { 155,  169,  198,  252}, { 0,  0,  0,  6}},
        {"dinopart3",            DEADLY, { 132,  145,  172,  222}, { 0,  0,  0,  8}},
        {"dinoegg2",             DEADLY, {  85,   88,   95,  106}, { 0,  0,  0, 10}},
        {"dinotrex1",            DEADLY, {  73,   80,   95,  122}, { 0,  0,  0, 12}},
        {"worm1",                NORMAL, {  90,   95,  104,  120}, { 0,  0,  0, 14}},
        {"dinogoo1",             NORMAL, {  30,   40,   50,   70}, { 0,  0,  0, 16}},
        {"dinofull",             DEADLY, { 320,  339,  387,  479}, { 0,  0,  0, 18}},
        {"egyptgoo1",            NORMAL, {  34,   36,   40,   45}, { 0,  0,  0, 20}},
        {"egyptpush1",           NORMAL, {  30,   32,   35,   40}, { 0,  0,  0, 22}},
        {"egyptpush2",           NORMAL, {  24,   25,   28,   32}, { 0,  0,  0, 24}},
        {"egypttable1",          NORMAL, {  50,   53,   58,   66}, { 0,  0,  0, 26}},
        {"egyptsnake1",          DEADLY, { 120,  130,  145,  175}, { 0,  0,  0, 28}},
        {"egypthippo1",          DEADLY, {  82,   89,  101,  124}, { 0,  0,  0, 30}},
        {"egyptratcat1",         DEADLY, { 167,  182,  206,  252}, { 0,  0,  0, 32}},
        {"egyptcow1",            DEADLY, {  95,  101,  110,  127}, { 0,  0,  0, 34}},
        {"romemosaik1",          NORMAL, {  24,   25,   28,   32}, { 0,  0,  0, 36}},
        {"romeglad1",            DEADLY, { 164,  177,  200,  233}, { 0,  0,  0, 38}},
        {"romelionfish1",        DEADLY, {  43,   47,   53,   63}, { 0,  0,  0, 40}},
        {"japanmonster1",        NORMAL, {  25,   26,   29,   33}, { 0,  0,  0, 42}},
        {"japansword1",          NORMAL, {  55,   58,   64,   73}, { 0,  0,  0, 44}},
        {"japantea1",            NORMAL, {  19,   21,   25,   39}, { 0,  0,  0, 46}},
        {"japanmonster1",        DEADLY, {  25,   26,   29,   33}, { 0,  0,  0, 48}},
        {"japanfull",            DEADLY, { 192,  210,  240,  286}, { 0,  0,  0, 50}},
        {"futurepart1",          DEADLY, { 200,  220,  250,  295}, { 0,  0,  0, 52}},
        {"futurebrain1",         NORMAL, {  27,   28,   31,   36}, { 0,  0,  0, 54}},
        {"futurepart2",          DEADLY, { 280,  305,  346,  410}, { 0,  0,  0, 56}},
        {"futurehoverboard1",    NORMAL, {  21,   22,   24,   28}, { 0,  0,  0, 58}},
        {"futuregoo1",           NORMAL, {  30,   35,   45,   70}, { 0,  0,  0, 60}},
        {"futurelaser1",         NORMAL, { 110,  120,  130,  150}, { 0,  0,  0, 62}},
        {"futurepart3",          DEADLY, { 290,  310,  340,  360}, { 0,  0,  0, 64}},
        {"futurevacuum1",        NORMAL, {  32,   34,   37,   43}, { 0,  0,  0, 66}},
        {"futuretank2",          DEADLY, { 120,  130,  145,  165}, { 0,  0,  0, 68}},
        {"futurepart4",          DEADLY, { 336,  364,  410,  480}, { 0,  0,  0, 70}},
        {"futurecatrat1",        DEADLY, { 114,  122,  136,  158}, { 0,  0,  0, 72}},
        {"futurecatrapiddead1",  NORMAL, { 130,  136,  150,  180}, { 0,  0,  0, 74}},
        {"futurefull",           DEADLY, {1320, 1422, 1590, 1850}, { 0,  0,  0, 76}},
    };
    return players == 1 ? onePlayer : twoPlayers;
}

// Together with getBonusList and getPlayers, this ties the row tables to the catalogue's ListIndex
// values.
LevelDefinitions::ListIndex getMainList(int players)
{
    return players == 1 ? LevelDefinitions::SINGLE_PLAYER_LEVELS
                        : LevelDefinitions::TWO_PLAYER_LEVELS;
}

LevelDefinitions::ListIndex getBonusList(int players)
{
    return players == 1 ? LevelDefinitions::SINGLE_PLAYER_BONUS_LEVELS
                        : LevelDefinitions::TWO_PLAYER_BONUS_LEVELS;
}

// This relies on the enum order: the two one-player lists are 0 and 1, below TWO_PLAYER_LEVELS, so
// they give 1 and the others give 2.
int getPlayers(LevelDefinitions::ListIndex list)
{
    return list < LevelDefinitions::TWO_PLAYER_LEVELS ? 1 : 2;
}

// Appends an unlocked entry and replaces the default times with the row's four values; only a
// caller that sets a lock makes the entry locked.
LevelDefinition* addLevel(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list,
                          const char* name, bool deadly, int x, int y, const LevelTimes& times)
{
    // The number of players comes from the list rather than from the row, so a row belongs to
    // whichever list it is added to.
    LevelDefinition* entry =
        catalogue.addLevelDefinition(list, name, deadly, x, y, getPlayers(list));
    LevelDefinitions::setTimes(entry, times[LevelDefinition::TIME_GOLD],
                               times[LevelDefinition::TIME_SILVER],
                               times[LevelDefinition::TIME_BRONZE],
                               times[LevelDefinition::TIME_ALLOWANCE]);
    return entry;
}

namespace {

// One circle of level buttons per level group, in the order of the groups in every list.
struct LevelArc {
    // The circle's centre, passed straight to getButtonPos along with ARC_RADIUS.
    double centreX;
    double centreY;
    // The angles of the first and last button, handed on unchanged; values past 360 or below 0 are
    // used as they are.
    double firstAngle;
    double lastAngle;
};

// All six arcs share this radius, so their buttons differ only by centre and angle.
constexpr double ARC_RADIUS = 102.0;
constexpr int NUM_ARCS = 6;

// Arcs are indexed in group order, and a row's arc depends only on its place in the list and on
// ARC_BUTTON_COUNTS, not on its name. The rows of ARC_BUTTON_COUNTS follow the ListIndex order and
// sum to 48, 48, 47 and 49, the lengths of the four lists. On the lab arc, 4 main rows get a step
// of (283 - 76) / 3 = 69, giving 76, 145, 214 and 283. On the future arc, 10 main rows run from
// 268 down to -44 in steps of about -34.67.
const LevelArc LEVEL_ARCS[NUM_ARCS] = {
    // Centre x, centre y, angle of the first and of the last button (degrees).
    {124.0, 128.0,  76.0, 283.0}, // lab
    {116.0, 378.0,  76.0, 319.0}, // dino
    {302.0, 486.0, 175.0, 362.0}, // egypt
    {540.0, 453.0, 172.0, 372.0}, // rome
    {681.0, 314.0, 269.0, 422.0}, // japan
    {688.0, 128.0, 268.0, -44.0}, // future
};

// How many rows of each list stand on each arc, in row order.
const int ARC_BUTTON_COUNTS[LevelDefinitions::NUM_LISTS][NUM_ARCS] = {
    {4,  9, 10, 8, 7, 10}, // main, one player
    {9, 10,  8, 3, 5, 13}, // bonus, one player
    {4,  7, 11, 8, 7, 10}, // main, two players
    {9, 11,  8, 3, 5, 13}, // bonus, two players
};

// Main rows become normal, unlocked entries at the given position.
void addLiveRow(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list,
                const MainLevelRow& row, int x, int y)
{
    addLevel(catalogue, list, row.name, NORMAL, x, y, row.times);
}

// Bonus rows keep their deadly flag and are always locked, even when every count is 0. The lock
// array is unpacked in LockIndex order (completed, bronze, silver, gold) to match the parameters
// of setLevelLock.
void addLiveRow(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list,
                const BonusLevelRow& row, int x, int y)
{
    LevelDefinition* entry = addLevel(catalogue, list, row.name, row.deadly, x, y, row.times);
    LevelDefinitions::setLevelLock(entry, row.lock[LevelDefinition::LOCK_COMPLETED],
                                   row.lock[LevelDefinition::LOCK_BRONZE],
                                   row.lock[LevelDefinition::LOCK_SILVER],
                                   row.lock[LevelDefinition::LOCK_GOLD]);
}

// Each arc takes the next count rows, numbered from 0 on that arc, so getButtonPos spreads them
// over that arc alone. The Row type picks the addLiveRow overload, which decides whether the entry
// gets a deadly flag and a lock.
template <typename Row>
void addRowsOnArcs(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list,
                   const std::vector<Row>& rows)
{
    // One iterator is shared by all arcs, so row order carries over from one arc to the next.
    auto row = rows.begin();
    for (int arcIndex = 0; arcIndex < NUM_ARCS; ++arcIndex) {
        const LevelArc& arc = LEVEL_ARCS[arcIndex];
        const int count = ARC_BUTTON_COUNTS[list][arcIndex];
        // The loop also stops when the rows run out, leaving later arcs empty; rows past the
        // counts' total are never added.
        for (int index = 0; index < count && row != rows.end(); ++index, ++row) {
            int x = 0;
            int y = 0;
            // The spacing comes from count, not from the rows left, so an arc that runs out of
            // rows keeps the spacing of its full count.
            LevelDefinitions::getButtonPos(arc.centreX, arc.centreY, ARC_RADIUS, arc.firstAngle,
                                           arc.lastAngle, count, index, x, y);
            addLiveRow(catalogue, list, *row, x, y);
        }
    }
}

} // namespace

} // namespace leveltable

using namespace leveltable;

// Appends 192 entries in this order: one-player main, one-player bonus, two-player main,
// two-player bonus. Run on a catalogue that is already filled, it appends a second copy behind the
// first, and getLevelDefinition always finds the first copy.
void LevelDefinitions::initDownloadableLevelsNew()
{
    for (int players = 1; players <= 2; ++players) {
        for (const MainLevelRow& row : getLiveMainRows(players)) {
            addLiveRow(*this, getMainList(players), row, row.buttonX, row.buttonY);
        }
        // x and y restart for each number of players, so both bonus grids begin at the same
        // corner. The 48 one-player rows fill four rows of 11 (x = 217, 310, ... 1147) and a fifth
        // row of 4; the 49 two-player rows end with a row of 5.
        int x = getFirstBonusX();
        int y = BONUS_FIRST_Y;
        for (const BonusLevelRow& row : getLiveBonusRows(players)) {
            addLiveRow(*this, getBonusList(players), row, x, y);
            // This is called after every row, including the last, so each row takes the next free
            // slot; the y step is worked out again from the current window size at each wrap.
            updateBonusCoordinates(x, y);
        }
    }
}

// Adds the same 192 rows, in the same order and with the same times and locks, as
// initDownloadableLevelsNew, but every button, main and bonus, is placed by the arcs instead.
void LevelDefinitions::initDownloadableLevels()
{
    for (int players = 1; players <= 2; ++players) {
        addRowsOnArcs(*this, getMainList(players), getLiveMainRows(players));
        addRowsOnArcs(*this, getBonusList(players), getLiveBonusRows(players));
    }
}
