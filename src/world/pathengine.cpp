/*
 * Looks up one level's registered paths by position or by exact name, and answers an empty pointer
 * when nothing matches.
 */
#include "pathengine.h"

#include "elementpath.h"

boost::shared_ptr<ElementPath> PathEngine::getPath(int i) const
{
    if (i < 0 || i >= getNumPaths()) {
        return boost::shared_ptr<ElementPath>();
    }
    return paths[static_cast<std::size_t>(i)];
}

boost::shared_ptr<ElementPath> PathEngine::getPath(const std::string& name) const
{
    for (const boost::shared_ptr<ElementPath>& path : paths) {
        // The first match returns at once, so a repeated name resolves to its earliest entry.
        if (path->getName() == name) {
            return path;
        }
    }
    return boost::shared_ptr<ElementPath>();
}
