// Reading books: the block header, one block, the contents tree, the file
// buffer they read through, and reading one exercise from its block.
#pragma once

#include "book/book_file_buffer.h"
#include "book/book_tree.h"
#include "book/file_block.h"
#include "book/open_exercise.h"
#include "book/tree_node.h"
#include "book/vk_ex_header.h"
