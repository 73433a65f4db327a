/*
 * Clones a position through its copy constructor, keeping its point.
 */
#include "elementposition.h"

boost::shared_ptr<Element> ElementPosition::clone()
{
    return boost::shared_ptr<Element>(new ElementPosition(*this));
}
