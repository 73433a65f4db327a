#ifndef DEMOINTERSECTIONS_H
#define DEMOINTERSECTIONS_H

class DemoManifest;
class ElementEntityDefs;

// Gives every definition that keeps its own intersection values the size of its demo
// pictures (the look of its picture's family, or of its own name's when nothing shows it),
// the area those pictures cover and a circle of the body's size as its collision shape; then
// every definition the diameter and small-scale shape that the definition editor's save
// computes from them, so that a save without a change writes the same values.
void applyDemoIntersections(ElementEntityDefs& defs, const DemoManifest& manifest);

#endif
