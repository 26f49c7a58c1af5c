#pragma once
// Reading a book's files on several threads: the link checker and the
// table-of-contents builder both parse every page, and a page's parse is
// the cost that counts.

#include "check/book_input.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace check {

// Calls work(index) once for each of `indexes` (files of `content`), the
// largest files first so that one big page does not finish alone at the end,
// on `threads` threads counting the calling one (0: one per core). The
// calling thread also calls progress(done) now and then, and once at the end
// with every file done. work must be safe to call from several threads at once
// for different files.
void forEachFile(const BookContent& content, std::vector<std::size_t> indexes, unsigned threads,
                 const std::function<void(std::size_t index)>& work,
                 const std::function<void(std::size_t done)>& progress = {});

}  // namespace check
