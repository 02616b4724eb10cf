// The classes a book is made of: the exercise header, the three kinds'
// exercises, questions and data, the text buffers inside them and the
// collections they use. The tools and the player read books through them.
#pragma once

// Registers the framework's classes too. Calling it again changes nothing.
void registerModelClasses();
