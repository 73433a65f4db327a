#ifndef ENTITYPARTMAKERS_H
#define ENTITYPARTMAKERS_H

// Installs the makers of the per-placement entity parts (move-direction and path-follow
// settings, emitter) so that level records can read them, and of the entity components. Called once at start-up, before
// any level is read; calling it again changes nothing.
void registerEntityPartMakers();

#endif
