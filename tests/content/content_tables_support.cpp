/*
 * Test helpers for the entity definition tables: they tear down and rebuild the definition
 * singletons, register animation names, point the string table at a generated spreadsheet file,
 * and read back sprite animation names and words. The singletons outlive each test, so
 * resetDefinitions has to run between tests. buildRegistry resets first, so a registry reflects
 * only the tables passed to it.
 */
#include "content_tables_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dozeanimation.h"
#include "dozeanimationdefs.h"
#include "dozestringtable.h"
#include "eatenentitydefs.h"
#include "entityaicategories.h"
#include "visualrepanimations.h"

namespace tablestest {

void resetDefinitions()
{
    // All three singletons are dropped together, so the next build starts with no definitions,
    // categories or tally rows left over from an earlier one.
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
    // An empty table list means a later instance() call installs no tables until buildRegistry
    // sets some.
    ElementEntityDefs::setTables({});
}

ElementEntityDefs& buildRegistry(const std::vector<ElementEntityDefs::Table>& tables)
{
    resetDefinitions();
    // The tables are set before the first instance() call after the reset, so that call builds the
    // registry from exactly these tables.
    ElementEntityDefs::setTables(tables);
    return *ElementEntityDefs::instance();
}

void defineAnimations(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // Names that are already defined are skipped, so fixtures whose name lists overlap can
        // both call this.
        if (!DOZE::AnimationDefs::instance()->animationExists(name)) {
            DOZE::AnimationDefs::instance()->addAnimation(name);
        }
    }
}

void useStrings(const std::vector<std::pair<std::string, std::string>>& rows)
{
    const char* tmp = std::getenv("TMPDIR");
    // When TMPDIR is unset the file goes to /tmp. It is truncated on each call, so only the latest
    // rows are kept.
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/content_tables_strings.xml";
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           " <Worksheet ss:Name=\"English\"><Table>\n";
    for (const auto& row : rows) {
        out << "  <Row><Cell><Data ss:Type=\"String\">" << row.first << "</Data></Cell>"
            << "<Cell><Data ss:Type=\"String\">" << row.second << "</Data></Cell></Row>\n";
    }
    out << " </Table></Worksheet>\n</Workbook>\n";
    out.close();
    // The path is set and the table is reloaded, so lookups read only the rows just written.
    DOZE::StringTable::instance()->setPath(path);
    DOZE::StringTable::instance()->reload();
}

std::vector<std::string> animationNames(const VisualRepAnimations& set)
{
    std::vector<std::string> names;
    for (int i = 0; i < set.getNumSprites(); ++i) {
        const DOZE::Animation* animation = set.getSprite(i)->getAnimation();
        // A sprite with no animation yields "", which keeps each name at its sprite's index.
        names.push_back(animation
                            ? DOZE::AnimationDefs::instance()->getName(animation->getAnimationDef())
                            : "");
    }
    return names;
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> result;
    // Extraction skips any whitespace, so blanks, tabs and newlines all split words; empty text
    // gives an empty vector.
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

} // namespace tablestest
