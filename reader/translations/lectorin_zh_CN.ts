<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>Shows an eBook, or previews a project.</source>
        <translation>显示电子书，或预览项目。</translation>
    </message>
    <message>
        <source>A book (.ebk), self-executing book (.exe) or project file (.qbj).</source>
        <translation>电子书（.ebk）、自执行电子书（.exe）或项目文件（.qbj）。</translation>
    </message>
    <message>
        <source>Write a picture of the reader to FILE once the start page has loaded, then exit.</source>
        <translation>起始页载入后将阅读器的画面保存到 FILE，然后退出。</translation>
    </message>
    <message>
        <source>Window size for the screenshot.</source>
        <translation>截图时的窗口大小。</translation>
    </message>
    <message>
        <source>With --screenshot: search the book for QUERY once it has been read, and picture the results.</source>
        <translation>与 --screenshot 同用：全书读完后搜索 QUERY，并为搜索结果截图。</translation>
    </message>
    <message>
        <source>What to picture: window (the default), splash or about.</source>
        <translation>截取的内容：window（默认）、splash 或 about。</translation>
    </message>
    <message>
        <source>one file at most</source>
        <translation>最多只能指定一个文件</translation>
    </message>
    <message>
        <source>--size wants WIDTHxHEIGHT, e.g. 1024x768</source>
        <translation>--size 的值应为“宽x高”，例如 1024x768</translation>
    </message>
    <message>
        <source>--screenshot-of wants window, splash or about</source>
        <translation>--screenshot-of 的值应为 window、splash 或 about</translation>
    </message>
</context>
<context>
    <name>reader::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>书名：</translation>
    </message>
    <message>
        <source>Book ID:</source>
        <translation>图书 ID：</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>出版者：</translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation>主页：</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>电子邮件：</translation>
    </message>
    <message>
        <source>All rights reserved by the author.</source>
        <translation>作者保留所有权利。</translation>
    </message>
</context>
<context>
    <name>reader::AboutPageDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>reader::BookOpener</name>
    <message>
        <source>Open eBook</source>
        <translation>打开电子书</translation>
    </message>
    <message>
        <source>eBooks (*.ebk, *.exe)</source>
        <translation>电子书 (*.ebk, *.exe)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>The book %1 cannot be opened.</source>
        <translation>无法打开电子书 %1。</translation>
    </message>
    <message>
        <source>The file %1 is not a book.</source>
        <translation>文件 %1 不是电子书。</translation>
    </message>
    <message>
        <source>This book file is damaged or incomplete.</source>
        <translation>此电子书文件已损坏或不完整。</translation>
    </message>
    <message>
        <source>Cannot read the project file %1.</source>
        <translation>无法读取项目文件 %1。</translation>
    </message>
    <message>
        <source>The source folder &quot;%1&quot; of the project %2 does not exist.</source>
        <translation>项目 %2 的源文件夹“%1”不存在。</translation>
    </message>
    <message>
        <source>This book is damaged or incomplete and cannot be shown.</source>
        <translation>本书已损坏或不完整，无法显示。</translation>
    </message>
    <message>
        <source>This book is incomplete: it was not copied or downloaded in full.</source>
        <translation>本书不完整：它没有被完整地复制或下载。</translation>
    </message>
    <message>
        <source>%1 has data after its program but no book trailer at its end.</source>
        <translation>%1 的程序之后带有数据，但末尾缺少电子书的结尾标记。</translation>
    </message>
    <message>
        <source>No book to open.</source>
        <translation>没有可打开的电子书。</translation>
    </message>
</context>
<context>
    <name>reader::BookWeb</name>
    <message>
        <source>Page not found</source>
        <translation>找不到页面</translation>
    </message>
    <message>
        <source>The page %1 is not in this book.</source>
        <translation>本书中没有页面 %1。</translation>
    </message>
    <message>
        <source>Page damaged</source>
        <translation>页面已损坏</translation>
    </message>
    <message>
        <source>The page %1 is damaged in this copy of the book and cannot be shown.</source>
        <translation>本书这一副本中的页面 %1 已损坏，无法显示。</translation>
    </message>
    <message>
        <source>Page too large</source>
        <translation>页面过大</translation>
    </message>
    <message>
        <source>The page %1 is %2: the reader shows pages of at most %3.</source>
        <translation>页面 %1 大小为 %2，而阅读器只显示不超过 %3 的页面。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Cannot save %1.</source>
        <translation>无法保存 %1。</translation>
    </message>
</context>
<context>
    <name>reader::ReaderWindow</name>
    <message>
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>文字大小</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>书签</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>This link leaves the book and was not opened: %1</source>
        <translation>此链接指向本书以外，未打开：%1</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>&amp;About This Book...</source>
        <translation>关于本书(&amp;A)...</translation>
    </message>
    <message>
        <source>Save as &amp;PDF...</source>
        <translation>另存为 PDF(&amp;P)...</translation>
    </message>
    <message>
        <source>Add Bookmark</source>
        <translation>添加书签</translation>
    </message>
    <message>
        <source>&amp;Find in Page...</source>
        <translation>在本页查找(&amp;F)...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>查找下一个(&amp;N)</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>查找上一个(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Search the Book</source>
        <translation>全书搜索(&amp;S)</translation>
    </message>
    <message>
        <source>Search the Book</source>
        <translation>全书搜索</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>转到(&amp;G)</translation>
    </message>
    <message>
        <source>Always Open at the Start Page</source>
        <translation>总是从起始页打开</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>搜索(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Bookmarks</source>
        <translation>书签(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source> Find: </source>
        <translation> 查找：</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>要查找的文字</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>搜索结果</translation>
    </message>
    <message>
        <source>The page %1 is not in this book.</source>
        <translation>本书中没有页面 %1。</translation>
    </message>
    <message>
        <source>Bookmark added: %1</source>
        <translation>已添加书签：%1</translation>
    </message>
    <message>
        <source>Delete Bookmark</source>
        <translation>删除书签</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not on this page.</source>
        <translation>本页中没有“%1”。</translation>
    </message>
    <message>
        <source>Match %1 of %2</source>
        <translation>第 %1 处，共 %2 处</translation>
    </message>
    <message>
        <source>Search Results (%1)</source>
        <translation>搜索结果 (%1)</translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;.</source>
        <translation>没有页面包含“%1”。</translation>
    </message>
    <message>
        <source>%1 pages hold &quot;%2&quot;.</source>
        <translation>%1 个页面包含“%2”。</translation>
    </message>
    <message>
        <source> Still reading the book: %1 of %2 pages searched.</source>
        <translation> 仍在读取本书：已搜索 %2 页中的 %1 页。</translation>
    </message>
    <message>
        <source> %1 damaged pages could not be searched.</source>
        <translation> %1 个已损坏的页面无法搜索。</translation>
    </message>
    <message>
        <source>Printed.</source>
        <translation>已打印。</translation>
    </message>
    <message>
        <source>Printing failed.</source>
        <translation>打印失败。</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>另存为 PDF</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <translation>已保存为 %1。</translation>
    </message>
    <message>
        <source>Cannot save the PDF file %1.</source>
        <translation>无法保存 PDF 文件 %1。</translation>
    </message>
    <message>
        <source>This book has no table of contents.</source>
        <translation>本书没有目录。</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Go to the &amp;Contents</source>
        <translation>转到目录(&amp;C)</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>下一个窗格</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>上一个窗格</translation>
    </message>
    <message>
        <source>&amp;Dark Pages</source>
        <translation>深色页面(&amp;D)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Filter the contents</source>
        <translation>筛选目录</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>标识</translation>
    </message>
</context>
<context>
    <name>reader::Screenshot</name>
    <message>
        <source>cannot write the screenshot %1</source>
        <translation>无法写入截图 %1</translation>
    </message>
    <message>
        <source>the start page did not load in time</source>
        <translation>起始页未能及时载入</translation>
    </message>
    <message>
        <source>this book has no splash picture</source>
        <translation>本书没有启动画面图片</translation>
    </message>
</context>
<context>
    <name>reader::SearchResultsList</name>
    <message>
        <source>1 hit</source>
        <translation>1 处</translation>
    </message>
    <message>
        <source>%1 hits</source>
        <translation>%1 处</translation>
    </message>
</context>
</TS>
