/*
 * Registers each class's name with its build function, so that a stream reader can create objects
 * by name.
 */
#include "tv/framework_classes.h"

#include "tv/collections.h"
#include "tv/help_file.h"
#include "tv/streams.h"

void registerFrameworkClasses() {
  pstreamRegistry::add({TStringCollection::name, TStringCollection::build});
  pstreamRegistry::add({THelpTopic::name, THelpTopic::build});
  pstreamRegistry::add({THelpIndex::name, THelpIndex::build});
}
