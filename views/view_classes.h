// The exercise windows, views, clocks and dialogs as stream classes, with
// the models they show.
#pragma once

// Registers the models' classes too. Calling it again changes nothing.
void registerViewClasses();
