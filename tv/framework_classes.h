// The framework's own classes that travel in object streams: the string
// collection and the help file's topics and index.
#pragma once

// Every program that reads a stream calls this, or the function of a library
// above that calls it, before reading. Calling it again changes nothing.
void registerFrameworkClasses();
