<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>qbc</name>
    <message>
        <source>usage: qbc VERB [ARGS...]
       qbc VERB --help

verbs:
</source>
        <translation>用法：qbc VERB [ARGS...]
      qbc VERB --help

命令：
</translation>
    </message>
    <message>
        <source>qbc: unknown verb &apos;%1&apos;</source>
        <translation>qbc: 未知的命令“%1”</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>选项 %1 需要一个值</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知的选项 %1</translation>
    </message>
    <message>
        <source>%1/%2 files  %3  %4/s  %5 left</source>
        <translation>%1/%2 个文件  %3  %4/秒  剩余 %5</translation>
    </message>
    <message>
        <source>warning: %1; the page is captioned with its file name</source>
        <translation>警告：%1；该页以其文件名为标题</translation>
    </message>
    <message>
        <source>warning: the start page %1 is not in the book</source>
        <translation>警告：起始页 %1 不在电子书中</translation>
    </message>
    <message>
        <source>compile a project into its book</source>
        <translation>将项目编译成电子书</translation>
    </message>
    <message>
        <source>expected one project file</source>
        <translation>需要指定一个项目文件</translation>
    </message>
    <message>
        <source>cannot start the compile engine</source>
        <translation>无法启动编译引擎</translation>
    </message>
    <message>
        <source>cannot load project %1</source>
        <translation>无法载入项目 %1</translation>
    </message>
    <message>
        <source>no book was made</source>
        <translation>未生成电子书</translation>
    </message>
    <message>
        <source>find broken links, missing pictures and dead weight in a book</source>
        <translation>查找电子书中失效的链接、缺失的图片和多余的文件</translation>
    </message>
    <message>
        <source>%1/%2 pages and style sheets</source>
        <translation>%1/%2 个页面和样式表</translation>
    </message>
    <message>
        <source>expected one PROJECT.qbj, DIR or BOOK</source>
        <translation>需要指定一个 PROJECT.qbj、DIR 或 BOOK</translation>
    </message>
    <message>
        <source>write the files of a book into a folder</source>
        <translation>将电子书中的文件写入文件夹</translation>
    </message>
    <message>
        <source>usage: qbc extract BOOK [-C DIR] [BOOKPATH...] [--force]

Writes the files of a book under DIR (default: the current folder), each
at its book path, creating folders as needed. With BOOKPATHs only those
files or folders are written (\a\b.htm, /a/b.htm and a/b.htm are the same;
letter case does not matter). Nothing is written outside DIR or through a
symbolic link, also one made while the book is extracted. An existing file
is replaced only with --force; without it, or when anything else stands in
the way, nothing at all is written. A file that fails is not left behind.
</source>
        <translation>用法：qbc extract BOOK [-C DIR] [BOOKPATH...] [--force]

将电子书中的文件写到 DIR（默认为当前文件夹）下，每个文件按其书内
路径存放，必要时创建文件夹。指定 BOOKPATH 时只写出这些文件或文件夹
（\a\b.htm、/a/b.htm 与 a/b.htm 相同；不区分字母大小写）。不会写到
DIR 之外，也不会经由符号链接写入，包括解压过程中新建的符号链接。
已有的文件只有指定 --force 时才会被替换；否则，或有其他东西挡在
路上时，什么都不写。写入失败的文件不会留下。
</translation>
    </message>
    <message>
        <source>no file or folder %1 in the book</source>
        <translation>电子书中没有文件或文件夹 %1</translation>
    </message>
    <message>
        <source>%1 is a symbolic link</source>
        <translation>%1 是符号链接</translation>
    </message>
    <message>
        <source>%1 exists and is not a folder</source>
        <translation>%1 已存在，且不是文件夹</translation>
    </message>
    <message>
        <source>%1 exists and is not a file</source>
        <translation>%1 已存在，且不是文件</translation>
    </message>
    <message>
        <source>%1 exists (use --force to overwrite)</source>
        <translation>%1 已存在（使用 --force 覆盖）</translation>
    </message>
    <message>
        <source>expected a BOOK</source>
        <translation>需要指定 BOOK</translation>
    </message>
    <message>
        <source>extracted %1 file to %2</source>
        <translation>已将 %1 个文件解压到 %2</translation>
    </message>
    <message>
        <source>extracted %1 files to %2</source>
        <translation>已将 %1 个文件解压到 %2</translation>
    </message>
    <message>
        <source>show a book&apos;s header, sections, configuration and table of contents</source>
        <translation>显示电子书的文件头、节、配置和目录</translation>
    </message>
    <message>
        <source>usage: qbc info BOOK

Prints what a book file (.ebk) or self-executing book (.exe) holds besides
its files: the stub length, the header fields (version, GUID, codec kind,
section slots), each section&apos;s position and size, the reader configuration
as &apos;key = value&apos; in stored order, and the table of contents as an indented
tree with each entry&apos;s link after &apos;-&gt;&apos;.
</source>
        <translation>用法：qbc info BOOK

输出电子书文件（.ebk）或自执行电子书（.exe）中除文件以外的内容：
存根长度、文件头字段（版本、GUID、编码类型、节槽位）、各节的位置和
大小、按存储顺序以 &apos;key = value&apos; 列出的阅读器配置，以及以缩进树显示
的目录，每项的链接跟在 &apos;-&gt;&apos; 之后。
</translation>
    </message>
    <message>
        <source>expected one BOOK</source>
        <translation>需要指定一个 BOOK</translation>
    </message>
    <message>
        <source>list the folders and files of a book with their sizes</source>
        <translation>列出电子书中的文件夹和文件及其大小</translation>
    </message>
    <message>
        <source>usage: qbc list BOOK

Prints the folder tree of a book file (.ebk) or self-executing book (.exe)
in stored order: for each file its size, its stored (compressed) size and
the ratio of the two, then the totals. Fails when a record is damaged.
</source>
        <translation>用法：qbc list BOOK

按存储顺序输出电子书文件（.ebk）或自执行电子书（.exe）的文件夹树：
每个文件的大小、存储（压缩后）的大小及两者之比，最后是合计。有记录
损坏时以失败退出。
</translation>
    </message>
    <message>
        <source>create a project file for a source folder</source>
        <translation>为源文件夹创建项目文件</translation>
    </message>
    <message>
        <source>expected one PROJECT.qbj</source>
        <translation>需要指定一个 PROJECT.qbj</translation>
    </message>
    <message>
        <source>--source DIR is required</source>
        <translation>必须指定 --source DIR</translation>
    </message>
    <message>
        <source>%1 and %2 exclude each other</source>
        <translation>%1 和 %2 不能同时使用</translation>
    </message>
    <message>
        <source>%1 exists; --force replaces it</source>
        <translation>%1 已存在；使用 --force 可替换它</translation>
    </message>
    <message>
        <source>no such source folder: %1</source>
        <translation>源文件夹不存在：%1</translation>
    </message>
    <message>
        <source>change settings of a project file</source>
        <translation>修改项目文件的设置</translation>
    </message>
    <message>
        <source>usage: qbc set PROJECT.qbj NAME=VALUE...

Sets each named setting and saves the project, keeping its table of
contents. Names and values are those &apos;qbc show&apos; prints: &apos;yes&apos;/&apos;no&apos; or
&apos;true&apos;/&apos;false&apos; as the setting is spelled, the words of an enumeration
(window_size=maximize), button states 0 (enabled), 1 (disabled) and
2 (hidden). Relative paths are taken from the current folder. When a name is
unknown or a value is refused, nothing is saved.
</source>
        <translation>用法：qbc set PROJECT.qbj NAME=VALUE...

设置每个指定的设置项并保存项目，目录保持不变。名称和值与 &apos;qbc show&apos;
输出的相同：按设置项的写法使用 &apos;yes&apos;/&apos;no&apos; 或 &apos;true&apos;/&apos;false&apos;，枚举项
使用其取值词（window_size=maximize），按钮状态为 0（可用）、1（禁用）
和 2（隐藏）。相对路径以当前文件夹为基准。有名称未知或值被拒绝时，
不保存任何内容。
</translation>
    </message>
    <message>
        <source>expected PROJECT.qbj and at least one NAME=VALUE</source>
        <translation>需要指定 PROJECT.qbj 和至少一个 NAME=VALUE</translation>
    </message>
    <message>
        <source>expected NAME=VALUE, got &apos;%1&apos;</source>
        <translation>需要 NAME=VALUE，得到的却是“%1”</translation>
    </message>
    <message>
        <source>%1; nothing saved</source>
        <translation>%1；未保存任何内容</translation>
    </message>
    <message>
        <source>print a project file&apos;s settings and table of contents</source>
        <translation>输出项目文件的设置和目录</translation>
    </message>
    <message>
        <source>usage: qbc show PROJECT.qbj

Prints every setting as &apos;name = value&apos; in the order of the project file
(attributes as element.attribute; the names qbc set takes), then the table
of contents as an indented tree with each entry&apos;s link after &apos;-&gt;&apos;. Lines
of a value that holds line breaks continue indented.
</source>
        <translation>用法：qbc show PROJECT.qbj

按项目文件中的顺序以 &apos;name = value&apos; 输出每个设置项（属性写作
element.attribute，即 qbc set 接受的名称），再以缩进树输出目录，每项
的链接跟在 &apos;-&gt;&apos; 之后。值中含有换行时，后续各行缩进显示。
</translation>
    </message>
    <message>
        <source>make a project&apos;s table of contents from its pages, or show it</source>
        <translation>根据页面生成项目的目录，或显示目录</translation>
    </message>
    <message>
        <source>expected one of --from-folder, --from-headings, --show</source>
        <translation>需要指定 --from-folder、--from-headings、--show 中的一个</translation>
    </message>
    <message>
        <source>%1 already has a table of contents; --replace overwrites it</source>
        <translation>%1 已有目录；使用 --replace 可覆盖它</translation>
    </message>
    <message>
        <source>no pages in the source folder %1</source>
        <translation>源文件夹 %1 中没有页面</translation>
    </message>
    <message>
        <source>%1: %2 entries in the table of contents</source>
        <translation>%1：目录共有 %2 项</translation>
    </message>
    <message>
        <source>check a book&apos;s records, and compare it with its source folder</source>
        <translation>检查电子书的记录，并与其源文件夹比较</translation>
    </message>
    <message>
        <source>usage: qbc verify BOOK [SOURCE_DIR]

Expands every file of the book and checks that it gives its stored size.
With SOURCE_DIR, also checks that every file of the folder (sub-folders
included) is in the book under the same book path, byte for byte, and
that the book holds no other file. Prints one line per problem; fails
when there is any.
</source>
        <translation>用法：qbc verify BOOK [SOURCE_DIR]

展开电子书中的每个文件，检查展开后的大小与存储的大小是否一致。指定
SOURCE_DIR 时，还检查该文件夹（含子文件夹）中的每个文件都以相同的书内
路径存在于电子书中且逐字节相同，并且电子书中没有其他文件。每个问题输出
一行；有任何问题时以失败退出。
</translation>
    </message>
    <message>
        <source>expected a BOOK and at most one SOURCE_DIR</source>
        <translation>需要指定一个 BOOK，以及至多一个 SOURCE_DIR</translation>
    </message>
    <message>
        <source>cannot list the folder %1</source>
        <translation>无法列出文件夹 %1 的内容</translation>
    </message>
    <message>
        <source>%1 problem</source>
        <translation>发现 %1 个问题</translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation>发现 %1 个问题</translation>
    </message>
    <message>
        <source>verified %1 file: OK</source>
        <translation>已校验 %1 个文件：正常</translation>
    </message>
    <message>
        <source>verified %1 files: OK</source>
        <translation>已校验 %1 个文件：正常</translation>
    </message>
    <message>
        <source>warning: the links were not checked: %1</source>
        <translation>警告：未检查链接：%1</translation>
    </message>
    <message>
        <source>no broken links</source>
        <translation>没有失效的链接</translation>
    </message>
    <message>
        <source>%1 broken link — qbc check for details</source>
        <translation>%1 个失效的链接 — 详见 qbc check</translation>
    </message>
    <message>
        <source>%1 broken links — qbc check for details</source>
        <translation>%1 个失效的链接 — 详见 qbc check</translation>
    </message>
    <message>
        <source>usage: qbc check PROJECT.qbj | DIR | BOOK [--json] [--no-notes]
                 [--ignore CODE[,CODE...]]

Reads every page and style sheet of the project&apos;s source folder, of DIR
or of a compiled book (.ebk or self-executing .exe) and prints one line
per finding, &apos;path:line:column: error|warning|note: message [code]&apos;,
then a summary. Errors: a file that is missing or spelt in another letter
case, an absolute path or file: URL, a start page or table-of-contents
entry naming a missing file. Warnings: an anchor the target page does not
define, a picture, style sheet or script loaded from the web. Notes: pages
no link reaches, files nothing references, pages linking from the book&apos;s
root (&apos;/license.html&apos;: the reader serves them, a browser opening the folder
does not). docs/link-check.md explains every code. Exit status 0 without
errors, 1 with errors, 2 on a usage error.

  --json                    write one JSON object instead of the lines
  --no-notes                leave the notes out
  --ignore CODE[,CODE...]   leave out the findings of these codes
A project&apos;s own list of codes to leave out is the file beside it named
after it, PROJECT.qbj.check-ignore: codes parted by blanks, commas or lines,
&apos;#&apos; starting a comment. qbc build obeys it too.
</source>
        <translation>用法：qbc check PROJECT.qbj | DIR | BOOK [--json] [--no-notes]
                 [--ignore CODE[,CODE...]]

读取项目源文件夹、DIR 或已编译电子书（.ebk 或自执行的 .exe）中的
每个页面和样式表，每个发现输出一行，格式为
&apos;path:line:column: error|warning|note: message [code]&apos;（保持英文，
便于脚本处理），最后输出摘要。错误：缺失的文件或字母大小写不符的
文件名、绝对路径或 file: URL、指向缺失文件的起始页或目录项。警告：
目标页面未定义的锚点，从网络加载的图片、样式表或脚本。提示：没有
链接到达的页面、没有被引用的文件、从电子书根目录起的链接
（&apos;/license.html&apos;：阅读器能打开，直接用浏览器打开文件夹时则不能）。
docs/link-check.md 解释了每个代码。退出状态：没有错误时为 0，有错误
时为 1，用法错误时为 2。

  --json                    输出一个 JSON 对象，而不是逐行输出
  --no-notes                不输出提示
  --ignore CODE[,CODE...]   不输出这些代码的发现
项目自己要忽略的代码列在它旁边以它命名的文件 PROJECT.qbj.check-ignore
中：代码之间以空白、逗号或换行分隔，&apos;#&apos; 开始注释。qbc build 同样遵循
该文件。
</translation>
    </message>
    <message>
        <source>no finding has the code &apos;%1&apos;</source>
        <translation>没有代码为“%1”的发现</translation>
    </message>
    <message>
        <source>usage: qbc new PROJECT.qbj --source DIR [--title T] [--start-page FILE]
               [--output-folder DIR] [--name NAME] [--exe | --ebk]
               [--fast | --better] [--force]

Creates PROJECT.qbj for the book whose pages lie in DIR. The project starts
with the values of a new project in the editor (a new GUID, a normal sizeable
reader window with every bar and border icon, the source tree as contents,
a book file compressed for the better ratio); the options then set:
  --source DIR          the source folder (required, must exist)
  --title T             the book&apos;s title
  --start-page FILE     the page the book opens with
  --output-folder DIR   where the book is written
  --name NAME           the book&apos;s file name
  --exe | --ebk         a self-executing book, or a book file (default)
  --fast | --better     compress for speed, or for ratio (default)
  --force               replace an existing PROJECT.qbj
PROJECT.qbj may not lie inside DIR, where the book would carry it. Relative
paths are taken from the current folder. Without the options the
project still builds: the start page is DIR&apos;s index.htm, index.html or only
page, the title that page&apos;s &lt;title&gt;, and the book PROJECT.ebk (or .exe) is
written beside PROJECT.qbj.
</source>
        <translation>用法：qbc new PROJECT.qbj --source DIR [--title T] [--start-page FILE]
              [--output-folder DIR] [--name NAME] [--exe | --ebk]
              [--fast | --better] [--force]

为页面位于 DIR 中的电子书创建 PROJECT.qbj。项目先取编辑器中新建项目
的值（新的 GUID、带全部工具栏和边框图标的普通可调大小阅读器窗口、以
源文件夹树作为目录、按较高压缩率压缩的电子书文件），再由选项设定：
  --source DIR          源文件夹（必需，必须已存在）
  --title T             电子书的书名
  --start-page FILE     电子书打开时显示的页面
  --output-folder DIR   电子书的写入位置
  --name NAME           电子书的文件名
  --exe | --ebk         自执行电子书，或电子书文件（默认）
  --fast | --better     压缩时侧重速度，或侧重压缩率（默认）
  --force               替换已有的 PROJECT.qbj
PROJECT.qbj 不能位于 DIR 之内，否则电子书会带上它。相对路径以当前
文件夹为基准。不带这些选项时项目同样可以编译：起始页为 DIR 中的
index.htm、index.html 或唯一的页面，书名取该页面的 &lt;title&gt;，电子书
PROJECT.ebk（或 .exe）写在 PROJECT.qbj 旁边。
</translation>
    </message>
    <message>
        <source>usage: qbc toc PROJECT.qbj --from-folder | --from-headings | --show
               [--replace] [--keep-settings] [--exclude GLOB...]
               [--order links|natural] [--levels N-M]

  --from-folder     one entry per page, grouped by folder: in each folder
                    its pages, then its sub-folders, both in natural order
                    (page2 before page10)
  --from-headings   one entry per page with the headings of its content
                    nested under it (not those of its navigation bars,
                    sidebars, search, page header or footer); a heading
                    links to page#id with the nearest id that leads to it
                    (its own, one inside it, the one its permalink names,
                    one just before it, that of the section it opens),
                    else to the page
  --show            print the table as an indented tree
  --replace         overwrite a table the project already has; without it
                    a project with a table is left alone
  --keep-settings   leave the book&apos;s contents settings as they are; without
                    it, writing a table also turns on what shows it in the
                    reader: the contents panel, open at start, with this
                    table instead of the folder tree, and the Contents
                    button enabled
  --exclude GLOB    leave out the pages GLOB matches; &apos;*&apos; any name part,
                    &apos;**&apos; any path, &apos;?&apos; one character; a GLOB without &apos;/&apos;
                    matches file names in any folder (&apos;genindex*&apos;); may
                    be given again
  --order links     (the default) pages in reading order: the start page,
                    the pages its content links to, then theirs, breadth
                    first; then the pages no link reaches, in natural order
  --order natural   the start page, then the folder tree&apos;s natural order
  --levels N-M      the heading levels taken, within 1-3 (default 1-3)

Entries are captioned with the pages&apos; titles, character references decoded,
without the site&apos;s name most titles end with (&apos; — Python 3.11.2
documentation&apos;); a page without a title with its file name. Links are paths
from the source folder with a leading &apos;/&apos;, as the project stores them.
</source>
        <translation>用法：qbc toc PROJECT.qbj --from-folder | --from-headings | --show
              [--replace] [--keep-settings] [--exclude GLOB...]
              [--order links|natural] [--levels N-M]

  --from-folder     每个页面一项，按文件夹分组：每个文件夹中先列页面，
                    再列子文件夹，均按自然顺序排列（page2 在 page10 之前）
  --from-headings   每个页面一项，页面正文的标题嵌套在其下（不取导航栏、
                    侧边栏、搜索框、页眉或页脚中的标题）；标题链接到
                    page#id，id 取通向它的最近的一个（标题自身的、标题内
                    元素的、其永久链接所指的、紧挨在它前面的、或标题开启
                    的节的 id），没有时链接到页面
  --show            以缩进树输出目录
  --replace         覆盖项目已有的目录；不指定时，已有目录的项目保持不变
  --keep-settings   保持电子书的目录设置不变；不指定时，写入目录的同时
                    打开阅读器显示它所需的设置：启用目录面板并在启动时
                    显示，显示这份目录而不是文件夹树，并启用“目录”按钮
  --exclude GLOB    不收入 GLOB 匹配的页面；&apos;*&apos; 匹配名称的任意部分，
                    &apos;**&apos; 匹配任意路径，&apos;?&apos; 匹配一个字符；不含 &apos;/&apos; 的 GLOB
                    匹配任意文件夹中的文件名（&apos;genindex*&apos;）；可多次指定
  --order links     （默认）按阅读顺序排列页面：起始页、其正文链接到的
                    页面、再是这些页面链接到的页面，广度优先；之后是没有
                    链接到达的页面，按自然顺序
  --order natural   起始页在前，其余按文件夹树的自然顺序
  --levels N-M      收入的标题级别，在 1-3 之内（默认 1-3）

各项以页面标题为标题，字符引用已解码，并去掉大多数标题末尾共有的网站
名称（&apos; — Python 3.11.2 documentation&apos;）；没有标题的页面以文件名为
标题。链接是从源文件夹算起、以 &apos;/&apos; 开头的路径，与项目中存储的形式相同。
</translation>
    </message>
    <message>
        <source>--order takes links or natural</source>
        <translation>--order 只接受 links 或 natural</translation>
    </message>
    <message>
        <source>--levels takes N-M within 1-3</source>
        <translation>--levels 只接受 1-3 之内的 N-M</translation>
    </message>
    <message>
        <source>usage: qbc build PROJECT.qbj [--epub [--book]] [--quiet]

Compiles the project into its book: a self-executing book (.exe) or a book
file (.ebk), in the output folder the project names. Shows the progress on
stderr (a bar on a terminal, one line per file otherwise) and prints the
book&apos;s path and size when done, and warns when the book lacks its start
page. Fails when no book was made. Ctrl-C, SIGTERM or SIGHUP stop the
compilation; a book made earlier stays as it was. Then checks the book&apos;s
links as qbc check does, obeying the project&apos;s ignore file, and prints one
line: how many are broken.

  --epub    make the book as an EPUB 3 publication instead, NAME.epub in
            the same folder (pages become XHTML, the table of contents its
            navigation); files readers cannot show are named on stderr
  --book    with --epub: make the book too, then the EPUB
  --quiet   no progress, no summary and no check; the engine&apos;s messages
            still appear
</source>
        <translation>用法：qbc build PROJECT.qbj [--epub [--book]] [--quiet]

将项目编译成电子书：自执行电子书（.exe）或电子书文件（.ebk），
写入项目指定的输出文件夹。编译进度显示在标准错误输出上（在终端中
显示进度条，否则每个文件一行）；完成后输出电子书的路径和大小，
电子书缺少起始页时给出警告。未生成电子书时以失败退出。Ctrl-C、
SIGTERM 或 SIGHUP 会中止编译；之前生成的电子书保持原样。随后像
qbc check 一样检查电子书的链接（遵循项目的忽略文件），并输出一行：
失效的链接有多少。

  --epub    改为生成 EPUB 3 出版物，即同一文件夹中的 NAME.epub（页面
            转为 XHTML，目录成为其导航）；阅读器无法显示的文件会在
            标准错误输出上列出
  --book    与 --epub 一起使用：先生成电子书，再生成 EPUB
  --quiet   不显示进度和摘要，也不检查链接；编译引擎的消息仍会
            显示
</translation>
    </message>
    <message>
        <source>no EPUB was made</source>
        <translation>未生成 EPUB</translation>
    </message>
    <message>
        <source>--book goes with --epub</source>
        <translation>--book 须与 --epub 一起使用</translation>
    </message>
    <message>
        <source>make a project from an EPUB</source>
        <translation>从 EPUB 生成项目</translation>
    </message>
    <message>
        <source>usage: qbc import BOOK.epub PROJECT.qbj

Makes PROJECT.qbj from an EPUB (2 or 3): the EPUB&apos;s files go into the folder
PROJECT beside it, the title, author, description, rights, identifier and
start page come from its package document, and the table of contents from
its navigation (or NCX). The project builds as it is. Neither the project
file nor the folder may exist. Nothing is written outside the folder or
through a symbolic link, and an EPUB that unpacks to too many files or
bytes is refused; a damaged EPUB leaves nothing behind.
</source>
        <translation>用法：qbc import BOOK.epub PROJECT.qbj

从 EPUB（2 或 3）生成 PROJECT.qbj：EPUB 中的文件写入其旁边的 PROJECT
文件夹，标题、作者、描述、版权、标识符和起始页取自其包文档，目录取自
其导航文档（或 NCX）。生成的项目可直接编译。项目文件和文件夹都不能已经
存在。不会在该文件夹之外或通过符号链接写入任何内容；解压后文件或字节
过多的 EPUB 会被拒绝；损坏的 EPUB 不会留下任何文件。
</translation>
    </message>
    <message>
        <source>expected BOOK.epub and PROJECT.qbj</source>
        <translation>需要 BOOK.epub 和 PROJECT.qbj</translation>
    </message>
    <message>
        <source>%1: %2 files in %3, %4 entries in the table of contents</source>
        <translation>%1：%3 中有 %2 个文件，目录有 %4 个条目</translation>
    </message>
</context>
</TS>
