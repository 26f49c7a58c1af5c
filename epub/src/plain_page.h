#pragma once
// Pages the HTML5 parser would only nest, read without building its tree.
//
// Most pages a documentation tool writes are plain: <html>, <head> and
// <body> written out, every element ended by its own end tag in the order
// it was opened, and none of the markup for which the parser's tree differs
// from that nesting (a block inside an open <p>, which the parser ends
// there; text it moves out of a table; a second <a> inside the first...).
// For such a page the parser's tree is the nesting of its tags, with the few
// changes the reader makes as the parser does (the <tbody> around rows
// written straight inside a table; <pre>'s first line break, dropped), and
// reading it in one pass gives the writer the very calls the walk of the
// tree would give, at a fraction of the parser's cost.
//
// The reader keeps to what it can be sure of and declines the rest: any
// markup outside the subset below sends the page to the parser. Only
// <html>, <head>, <body>, a doctype and comments at the top; in the head,
// <meta>, <link>, <base>, <title>, <style> and <script> (no "<!--" inside);
// in the body, a fixed set of HTML elements whose rules are known, tables
// with their sections written out, and <svg> with drawing elements only.
// Character references must end with ';' and be numeric or one of a few
// common names; no control character but white space, no non-character and
// no invalid UTF-8 anywhere.

#include <string_view>

namespace epub {

class XhtmlWriter;

// Writes the page (UTF-8) through `writer` when it is plain, as above; false
// otherwise, and the writer then holds part of the page, to be dropped.
bool writePlainPage(std::string_view utf8, XhtmlWriter& writer);

}  // namespace epub
