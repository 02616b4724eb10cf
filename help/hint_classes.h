// The hint file's classes. They are plain data, so the hint compiler reads
// them back as the player does.
#pragma once

// Registers the framework's classes too. Calling it again changes nothing.
void registerHintClasses();
