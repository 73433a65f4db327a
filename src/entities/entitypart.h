#ifndef ENTITYPART_H
#define ENTITYPART_H

#include <array>
#include <functional>

#include <boost/shared_ptr.hpp>

class ElementEntity;
class EntityController;
class Level;

namespace DOZE {
class BinaryFile;
class XmlElement;
} // namespace DOZE

// A per-placement part of an entity stored in its level record: the move-direction or
// path-follow controller settings, or an emitter. Copied (deep) with the entity. The
// concrete kinds derive from this base and register a maker; a level record naming a kind
// without a maker cannot be read past that point.
class EntityPart {
public:
    enum Kind { MOVE_DIRECTION, PATH_FOLLOW, EMITTER, KIND_COUNT };
    using Maker = std::function<boost::shared_ptr<EntityPart>()>;

    EntityPart() = default;
    EntityPart(const EntityPart&) = default;
    EntityPart& operator=(const EntityPart&) = delete;
    virtual ~EntityPart() = default;

    // A new part of the kind; empty when no maker is registered.
    static boost::shared_ptr<EntityPart> create(Kind kind);
    static void setMaker(Kind kind, Maker maker);

    virtual boost::shared_ptr<EntityPart> clone() const = 0;
    virtual void setEntity(ElementEntity* owner) {}
    virtual void readBinary(DOZE::BinaryFile& file, int version) = 0;
    virtual void writeBinary(DOZE::BinaryFile& file, int version) const = 0;
    virtual void readXML(DOZE::XmlElement& element) = 0;
    virtual void writeXML(DOZE::XmlElement& element) const = 0;
    // Controller settings: the controller they describe, placed on the stage's paths.
    virtual boost::shared_ptr<EntityController> makeController(Level* stage) const;
    // Emitter: one frame of emission.
    virtual void update() {}

private:
    static std::array<Maker, KIND_COUNT>& makers();
};

#endif
