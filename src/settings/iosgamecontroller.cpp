/*
 * Supplies the singleton definitions behind the class's instance() and deleteInstance().
 */
#include "iosgamecontroller.h"

#include "dozesingleton.h"

DOZE_DEFINE_SINGLETON(IOSGameController)

