/*
 * Returns the master style sheet as one raw string literal, so the pointer stays valid for the
 * whole run and is never freed. HtmlPage's shared litehtml context loads it once, and every page
 * starts from it.
 */
#include "platform/html/html_default_style.h"

namespace platform {

const char* htmlDefaultStyle() {
    // Sizes are in em, so they scale with the font: at a 16-pixel font, body's 0.5em margin is 8
    // pixels and h1 at 2em is 32 pixels. Nested unordered lists switch from disc to circle
    // markers. br is a block, so each one starts a new line. A link that is being pressed changes
    // colour through a:link:active. Table cells keep separate borders with 2 pixels of spacing and
    // 1 pixel of padding. Pictures are shown inline. Everything in head is hidden.
    return R"css(
/* The padding leaves room below the last line, which the margins around it do not. */
html { display: block; padding-bottom: 0.5em; }
head, style, script, title, link, meta, base, template { display: none; }
body { display: block; margin: 0.5em; }
div, address, center, form, blockquote, pre, p, dl, dt, dd, hr,
h1, h2, h3, h4, h5, h6, ul, ol { display: block; }
p, pre, dl, blockquote { margin-top: 0.6em; margin-bottom: 0.6em; }
blockquote { margin-left: 1.5em; margin-right: 1.5em; }
dd { margin-left: 1.5em; }
ul, ol { margin-top: 0.6em; margin-bottom: 0.6em; padding-left: 1.6em; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
li { display: list-item; }
br { display: block; }
h1 { font-size: 2em; margin-top: 0.5em; margin-bottom: 0.5em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.6em; margin-bottom: 0.6em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 0.8em; margin-bottom: 0.8em; font-weight: bold; }
h4, h5, h6 { margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
center { text-align: center; }
pre, code, tt, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
hr { border-top: 1px solid #808080; margin-top: 0.5em; margin-bottom: 0.5em; }
a:link { color: #0000FF; text-decoration: underline; cursor: pointer; }
a:link:active { color: #FF0000; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
caption { display: table-caption; text-align: center; }
img { display: inline-block; }
)css";
}

}  // namespace platform
