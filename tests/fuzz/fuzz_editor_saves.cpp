// The files the editors save, written then read: bytes become edits of animation definitions
// (the first byte 0 modulo 3), of entity definitions' shadows and collision shapes (1), made
// with the calls the animation and entity-definition editors make, after which the editors'
// save runs and a new reading of the file must give back every edited value; or (2) two
// generations of a multilevel and its stages saved as one commit, the second while a write
// fails (a step refused, a file read-only): the files must then be the first generation byte
// for byte with nothing beside them, or, when the commit went through, the second.
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozefilecommit.h"
#include "dozeimagemaps.h"
#include "dozevector2d.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "layer.h"
#include "level.h"
#include "multilevel.h"
#include "shapedefcircle.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Takes values from the input, zeros once it is used up.
class Reader {
public:
    // Keeps only the pointer to the fuzzer's bytes, so they must outlive the reader; nothing is
    // copied.
    Reader(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}
    // Gives the next byte as 0 to 255 and advances; once every byte is read it returns 0 without
    // advancing, so the code after it runs on zeros instead of failing.
    int byte() { return at < size ? data[at++] : 0; }
    bool flag() { return (byte() & 1) != 0; }
    // The limit must be above zero. For example, byte 13 with limit 4 gives 1, and an exhausted
    // input always gives 0.
    int small(int limit) { return byte() % limit; }
    // Joins two bytes into 16 bits and casts to a signed value, so results lie in -32768 to 32767.
    // For example, two bytes of 0xFF make 0xFFFF, which the cast turns into -1.
    int integer() { return static_cast<std::int16_t>(byte() << 8 | byte()); }
    // Sixty-fourths: what the editors' six-decimal fields hold exactly.
    double number() { return integer() / 64.0; }
    // What an editor's name field takes: printable characters but the backslash.
    std::string name()
    {
        // The length is 1 to 12 characters, so a name is never empty, even on an exhausted input.
        std::string text;
        for (int length = 1 + small(12); length > 0; --length) {
            // Picks one of the 95 characters from ' ' to '~'. For example, byte 60 gives 32 + 60 =
            // 92, the backslash, which the next line turns into '/'.
            const char c = static_cast<char>(' ' + small('~' - ' ' + 1));
            text += c == '\\' ? '/' : c;
        }
        return text;
    }
    // Lets the loops stop adding animations once the input is used up, instead of adding ones made
    // only of zeros.
    bool more() const { return at < size; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// Aborts on failure, so the fuzzer records the input as a finding with the reason on stderr.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "read back differs: %s\n", what);
        std::abort();
    }
}

// Animation definitions: as the editor's fields and frame panel set them.
void editAnimations(Reader& in)
{
    // Removes the previous input's file and registry first, so every input starts from no
    // animations at these paths.
    const std::string xml = fuzz::scratchFolder() + "animationdefs.xml";
    std::remove(xml.c_str());
    DOZE::AnimationDefs::deleteInstance();
    DOZE::AnimationDefs::setDataPaths(xml, fuzz::scratchFolder() + "animationdefs.bin");
    DOZE::AnimationDefs& defs = *DOZE::AnimationDefs::instance();
    // Frames may use only the cell pairs the image maps already hold; with none, no frames are
    // added.
    const std::vector<std::string> cells = DOZE::ImageMaps::instance()->getPairNames();
    // Adds 1 to 4 animations. An empty input still reaches here with first byte 0, and then adds
    // none, because more() is already false.
    for (int count = 1 + in.small(4); count > 0 && in.more(); --count) {
        const std::string name = in.name();
        defs.addAnimation(name);
        DOZE::AnimationDef& d = *DOZE::AnimationDefs::get(name);
        const double length = in.number();
        // A length of zero or below is not set, leaving the definition's own time.
        if (length > 0)
            d.setTime(length);
        d.setPriority(in.integer());
        d.setCustomCenterX(in.number());
        d.setCustomCenterY(in.number());
        d.setLooping(in.flag());
        // Adds 0 to 4 frames, each made with fixed defaults that the following lines then replace
        // from the input.
        for (int frames = in.small(5); frames > 0 && !cells.empty(); --frames) {
            d.addFrame(cells[in.small(static_cast<int>(cells.size()))], 1.0, false, false, 0.0, 0.0,
                       0.0f, 1.0f, 1.0f, false, false, false, -1);
            // The frame just added is the last one.
            DOZE::AnimationFrame& f = *d.getFrame(d.getNumFrames() - 1);
            const double weight = in.number();
            // As with the length, weights and scales of zero or below keep the frame's defaults.
            if (weight > 0)
                f.time = weight;
            f.flipX = in.flag();
            f.flipY = in.flag();
            f.offsetX = in.number();
            f.offsetY = in.number();
            f.angle = static_cast<float>(in.number());
            const float scale = static_cast<float>(in.number());
            if (scale > 0)
                f.scale = scale;
            f.opacity = static_cast<float>(in.number());
            f.interpolate = in.flag();
            f.smoothIn = in.flag();
            f.smoothOut = in.flag();
            f.priority = in.integer();
        }
        // Done before the copies are taken, so the derived timeFraction and extents compared after
        // the reread are the values the save wrote.
        d.normalizeTimes();
        d.calcExtents();
    }
    // Copies of what was saved, then a new registry from the file.
    std::vector<std::pair<std::string, DOZE::AnimationDef>> saved;
    // Copies each definition by value, because deleteInstance below destroys the registry they
    // live in.
    for (const std::string& name : defs.getNames())
        saved.emplace_back(name, *DOZE::AnimationDefs::get(name));
    check(defs.writeXML(), "animationdefs.xml not written");
    DOZE::AnimationDefs::deleteInstance();
    // A new registry made after the old one is deleted; whether its loading worked is checked
    // next.
    DOZE::AnimationDefs& reread = *DOZE::AnimationDefs::instance();
    check(!reread.xmlLoadFailed(), "animationdefs.xml unreadable");
    // Catches animations lost or added by the round trip, on top of the per-name lookups below.
    check(reread.getNames().size() == saved.size(), "number of animations");
    for (const auto& entry : saved) {
        const DOZE::AnimationDef* r = DOZE::AnimationDefs::get(entry.first);
        const DOZE::AnimationDef& s = entry.second;
        check(r != nullptr, "an animation's name");
        // Exact double comparison is meant: every number comes from number(), a multiple of 1/64.
        check(r->getTime() == s.getTime() && r->getPriority() == s.getPriority() &&
                  r->getCustomCenterX() == s.getCustomCenterX() &&
                  r->getCustomCenterY() == s.getCustomCenterY() &&
                  r->getLooping() == s.getLooping() && r->getExtentX1() == s.getExtentX1() &&
                  r->getExtentY2() == s.getExtentY2() && r->getNumFrames() == s.getNumFrames(),
              "an animation's fields");
        // r has the same number of frames, as checked above, so getFrame(i) stays in range.
        for (int i = 0; i < s.getNumFrames(); ++i) {
            const DOZE::AnimationFrame& a = *r->getFrame(i);
            const DOZE::AnimationFrame& b = *s.getFrame(i);
            check(a.cellPair == b.cellPair && a.time == b.time &&
                      a.timeFraction == b.timeFraction && a.flipX == b.flipX &&
                      a.flipY == b.flipY && a.offsetX == b.offsetX && a.offsetY == b.offsetY &&
                      a.angle == b.angle && a.scale == b.scale && a.opacity == b.opacity &&
                      a.interpolate == b.interpolate && a.smoothIn == b.smoothIn &&
                      a.smoothOut == b.smoothOut && a.priority == b.priority,
                  "a frame's fields");
        }
    }
}

// The three definitions edited by every intersections input; the shadow pictures are looked up by
// name in the image maps.
const char* const DEFINITIONS[] = {"crab", "fish", "rock"};
const char* const SHADOW_PICTURES[] = {"shadowcircle1", "shadowrect1"};

// What the definition editor and its shadow dialog edit of one definition.
struct Edited {
    int type;
    // The picture is compared by pointer, so a reread must point at the same cell pair.
    DOZE::ImageMapCellPair* picture;
    double opacity, width, height;
    DOZE::Vector2d source, offset;
    std::vector<std::vector<double>> shapes;
};

// Takes the shadow values and flattens each shape into numbers: its type, then the center x and y
// and the radius for a circle, or each point's x and y for a polygon; other kinds give only their
// type.
Edited valuesOf(const ElementEntity& e)
{
    Edited values{e.getShadowType(),      e.getShadowPair(),
                  e.getShadowOpacity(),   e.getShadowWidthEnt(),
                  e.getShadowHeightEnt(), e.getShadowSourceOffsetEnt(),
                  e.getShadowOffsetEnt(), {}};
    for (const auto& shape : e.getShapes()->getShapes()) {
        std::vector<double> numbers{static_cast<double>(shape->getType())};
        if (const auto* circle = dynamic_cast<const ShapeDefCircle*>(shape.get())) {
            numbers.insert(numbers.end(),
                           {circle->getCenter().x, circle->getCenter().y, circle->getRadius()});
        } else if (const auto* polygon = dynamic_cast<const ShapeDefConPoly*>(shape.get())) {
            for (const DOZE::Vector2d& p : polygon->getPoints())
                numbers.insert(numbers.end(), {p.x, p.y});
        }
        values.shapes.push_back(numbers);
    }
    return values;
}

// Prints one side of a mismatch to stderr, so the log shows what differs before the abort.
void print(const char* which, const Edited& e)
{
    std::fprintf(
        stderr, "%s: type %d picture %p opacity %g size %g x %g source %g, %g offset %g, %g shapes",
        which, e.type, static_cast<void*>(e.picture), e.opacity, e.width, e.height, e.source.x,
        e.source.y, e.offset.x, e.offset.y);
    for (const auto& shape : e.shapes) {
        std::fprintf(stderr, " [");
        for (double n : shape)
            std::fprintf(stderr, " %g", n);
        std::fprintf(stderr, " ]");
    }
    std::fprintf(stderr, "\n");
}

bool operator==(const Edited& a, const Edited& b)
{
    return a.type == b.type && a.picture == b.picture && a.opacity == b.opacity &&
           a.width == b.width && a.height == b.height && a.source.x == b.source.x &&
           a.source.y == b.source.y && a.offset.x == b.offset.x && a.offset.y == b.offset.y &&
           a.shapes == b.shapes;
}

void editIntersections(Reader& in)
{
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    // Runs once per process: sets the paths and adds the three definitions, which later inputs
    // reuse and overwrite.
    static const bool made = [defs] {
        defs->setIntersectionsPaths(fuzz::scratchFolder() + "entityintersections.xml",
                                    fuzz::scratchFolder() + "entityintersections.bin");
        for (const char* name : DEFINITIONS) {
            boost::shared_ptr<ElementEntity> definition(new ElementEntity());
            definition->setName(name, true);
            defs->addDef(definition);
        }
        return true;
    }();
    (void)made;
    for (const char* name : DEFINITIONS) {
        ElementEntity& e = *defs->getDef(name);
        // The second flag is read only when the first is clear: set gives "shape", clear then set
        // gives "self", two clears give "none".
        e.setShadowType(ElementEntity::shadowTypeStringToInt(in.flag()   ? "shape"
                                                             : in.flag() ? "self"
                                                                         : "none"));
        // The picture index is read only when the flag is set, so the input's later bytes shift
        // with this choice.
        e.setShadowPair(in.flag()
                            ? DOZE::ImageMaps::instance()->getPair(SHADOW_PICTURES[in.small(2)])
                            : nullptr);
        e.setShadowOpacity(in.number());
        e.setShadowSourceOffsetEnt(DOZE::Vector2d(in.number(), in.number()));
        e.setShadowOffsetEnt(DOZE::Vector2d(in.number(), in.number()));
        e.setShadowWidthEnt(in.number());
        e.setShadowHeightEnt(in.number());
        ShapeDefs& shapes = *e.getShapes();
        // Clears the shapes first, so shapes from an earlier input do not carry over.
        shapes.clearShapes();
        // Adds 0 to 3 shapes, each a circle or a polygon of 0 to 9 points. On an exhausted input
        // the count is 0, so no shapes are added.
        for (int count = in.small(4); count > 0; --count) {
            if (in.flag()) {
                boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
                circle->setCenter(DOZE::Vector2d(in.number(), in.number()));
                circle->setRadius(in.number());
                shapes.addShape(circle);
            } else {
                boost::shared_ptr<ShapeDefConPoly> polygon(new ShapeDefConPoly());
                for (int points = in.small(10); points > 0; --points)
                    polygon->addPoint(DOZE::Vector2d(in.number(), in.number()), true);
                shapes.addShape(polygon);
            }
        }
    }
    // The values are taken after these calculations, as the definitions stand when the file is
    // written.
    defs->calcSizeAndCoverage();
    defs->calcDiameters();
    defs->generateSmallScaleShapes();
    std::vector<Edited> saved;
    for (const char* name : DEFINITIONS)
        saved.push_back(valuesOf(*defs->getDef(name)));
    check(defs->writeIntersectionsXML(), "entityintersections.xml not written");
    // Forget the values, then read them.
    for (const char* name : DEFINITIONS) {
        ElementEntity& e = *defs->getDef(name);
        e.setShadowType(0);
        e.setShadowPair(nullptr);
        e.setShadowOpacity(-1);
        e.getShapes()->clearShapes();
    }
    defs->readIntersectionsXML();
    check(!defs->intersectionsLoadFailed(), "entityintersections.xml unreadable");
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const Edited read = valuesOf(*defs->getDef(DEFINITIONS[i]));
        // Prints both sides before check aborts.
        if (!(read == saved[i])) {
            print("saved", saved[i]);
            print("read", read);
        }
        check(read == saved[i], "a definition's shadow or shapes");
    }
}

using Files = std::map<std::string, std::string>;

// Every file below the folder by its relative name.
Files filesIn(const std::string& folder)
{
    // Keys are paths relative to the folder, including files in subfolders; directories themselves
    // are not listed, so empty ones are not counted.
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] =
                fuzz::readFile(entry.path().string());
    }
    return files;
}

// A layer of goo starts in each stage and a new time limit: one generation of edits.
void editStages(Reader& in, MultiLevel& multi)
{
    // The time limit can be negative, since integer() is signed.
    multi.setTimeLimit(in.integer());
    for (int i = 0; i < multi.getNumLevels(); ++i) {
        ElementEngine& engine = *multi.getLevel(i)->getElementEngine();
        // Each stage gets a new layer, and its goo starts go to the layer with the highest index.
        Layer* layer = engine.addLayer();
        layer->setName(in.name());
        for (int starts = in.small(3); starts > 0; --starts) {
            boost::shared_ptr<ElementGooStart> start(new ElementGooStart());
            start->setPos(DOZE::Vector2d(in.number(), in.number()));
            // Areas run from 1 to 200.
            start->setArea(1.0 + in.small(200));
            engine.addElement(start, engine.getNumLayers() - 1);
        }
    }
}

// The multilevel and its stages as the editor commits them.
void addEverything(MultiLevel& multi, DOZE::FileCommit& commit)
{
    check(multi.addToCommit(commit, "multi"), "the multilevel's text");
    for (int i = 0; i < multi.getNumLevels(); ++i) {
        Level& stage = *multi.getLevel(i);
        check(stage.addToCommit(commit, stage.getFilename()), "a stage's bytes");
    }
}

// What the files of a whole save of the set hold.
Files expectedFiles(MultiLevel& multi)
{
    Files files;
    // The keys must match the relative paths filesIn reports, or the comparisons below fail even
    // for correct files.
    check(multi.writeText(files[MultiLevel::multiLevelFileName("multi")]), "the multilevel's text");
    for (int i = 0; i < multi.getNumLevels(); ++i) {
        Level& stage = *multi.getLevel(i);
        LevelFiles bytes;
        check(stage.saveToMemory(bytes), "a stage's bytes");
        files[stage.getFilename() + ".xml"] = bytes.xml;
        files[stage.getFilename() + ".bin"] = std::string(bytes.bin.begin(), bytes.bin.end());
    }
    return files;
}

void saveLevels(Reader& in)
{
    const std::string folder = fuzz::scratchFolder() + "levels/";
    // Wipes the previous input's files, so the folder holds only what this input commits.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + MultiLevel::MULTILEVELS_FOLDER);
    MultiLevel multi(nullptr);
    multi.setEditing(true);
    multi.setLevelsFolder(folder);
    // One to three stages, named stage0, stage1 and stage2.
    for (int stages = 1 + in.small(3), i = 0; i < stages; ++i)
        multi.addLevel("stage" + std::to_string(i));
    editStages(in, multi);
    {
        // A block of its own, so the first commit is finished and destroyed before the files are
        // listed.
        DOZE::FileCommit first(folder);
        addEverything(multi, first);
        check(first.commit(), "a commit without failures");
    }
    // The first generation must match, byte for byte, what the multilevel and its stages save in
    // memory.
    const Files before = filesIn(folder);
    check(before == expectedFiles(multi), "the first generation's files");

    editStages(in, multi);
    // The second generation's expected bytes are made in memory before the commit that may fail.
    const Files after = expectedFiles(multi);
    // The failure: none, a refused step, or a read-only file.
    const int failure = in.small(3);
    // Read even when unused, so each failure kind takes the same number of bytes from the input.
    const int refused = 1 + in.small(40);
    std::string readOnly;
    if (failure == 1) {
        // Refuses only the step with that number. If the commit has fewer steps, for example 10
        // steps with refused 25, nothing is refused and the commit goes through.
        DOZE::FileCommit::setStepHook(
            [refused](int step, const std::string&) { return step != refused; });
    } else if (failure == 2) {
        // Chooses one of the first generation's files by index; the list is never empty, since it
        // holds at least the multilevel's text.
        auto file = before.begin();
        std::advance(file, in.small(static_cast<int>(before.size())));
        readOnly = folder + file->first;
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    }
    DOZE::FileCommit second(folder);
    addEverything(multi, second);
    const bool written = second.commit();
    // The hook is cleared before recover and the next input, so they run without refused steps.
    DOZE::FileCommit::setStepHook(nullptr);
    if (!readOnly.empty())
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
    // A commit that succeeded must report no error, and a failed one must report one.
    check(written == second.getError().empty(), "an error with a commit that went through");
    check(written || failure != 0, "a commit without failures failed");
    // What a refused tidying left goes at the next load.
    DOZE::FileCommit::recover(folder);
    // Commits all or nothing: the folder must hold exactly one whole generation and no leftover
    // files.
    check(filesIn(folder) == (written ? after : before),
          written ? "the second generation's files"
                  : "the first generation's files, byte for byte");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietDebugFile();
    Reader in(data, size);
    // The first byte modulo 3 chooses the test. An empty input gives 0 and so the animations, with
    // no animations added.
    switch (in.byte() % 3) {
    case 0:
        editAnimations(in);
        break;
    case 1:
        editIntersections(in);
        break;
    default:
        saveLevels(in);
        break;
    }
    return 0;
}
