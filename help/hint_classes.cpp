/*
 * Adds the hint collection to the stream registry, after the framework's own classes.
 */
#include "help/hint_classes.h"

#include "help/hint_collection.h"
#include "tv/framework_classes.h"
#include "tv/streams.h"

void registerHintClasses() {
  registerFrameworkClasses();
  pstreamRegistry::add({THintCollection::name, THintCollection::build});
}
