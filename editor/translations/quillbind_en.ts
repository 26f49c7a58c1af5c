<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TFormAboutDlgUser</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>这个文件不在源文件夹中，电子书里不会有它。</source>
        <translation>This file is not in the source folder, so the eBook will not contain it.</translation>
    </message>
</context>
<context>
    <name>TFormAboutPreview</name>
    <message>
        <source>版权所有 (C) 本书作者。保留所有权利。</source>
        <translation>Copyright (C) the author of this book. All rights reserved.</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>ID：</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>作者:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>主页:</source>
        <translation>Home page:</translation>
    </message>
    <message>
        <source>日期:</source>
        <translation>Date:</translation>
    </message>
</context>
<context>
    <name>TFormWindowPreview</name>
    <message>
        <source>我的 EBook</source>
        <translation>My eBook</translation>
    </message>
    <message>
        <source>窗体风格预览</source>
        <translation>Window Style Preview</translation>
    </message>
</context>
<context>
    <name>editor::AboutDialogPage</name>
    <message>
        <source>显示默认关于对话框</source>
        <translation>Show the default about dialog</translation>
    </message>
    <message>
        <source>默认关于对话框</source>
        <translation>Default About Dialog</translation>
    </message>
    <message>
        <source>背景图像</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>默认关于对话框将显示你的方案的详细信息。</source>
        <translation>The default about dialog shows the details of your project.</translation>
    </message>
    <message>
        <source>显示自定义关于对话框</source>
        <translation>Show a custom about dialog</translation>
    </message>
    <message>
        <source>自定义关于对话框</source>
        <translation>Custom About Dialog</translation>
    </message>
    <message>
        <source>内容文件</source>
        <translation>Content file</translation>
    </message>
    <message>
        <source>窗口高度</source>
        <translation>Window height</translation>
    </message>
    <message>
        <source>窗口大小:</source>
        <translation>Window size:</translation>
    </message>
    <message>
        <source>关于对话框预览</source>
        <translation>Preview the About Dialog</translation>
    </message>
    <message>
        <source>HTML 文件  (*.htm, *.html)|*.htm;*.html|所有文件  (*.*)|*.*</source>
        <translation>HTML files (*.htm, *.html)|*.htm;*.html|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>图像文件    (*.jpg, *.gif, *.bmp)|*.jpg;*.gif;*.bmp|所有文件  (*.*)|*.*</source>
        <translation>Picture files (*.jpg, *.gif, *.bmp)|*.jpg;*.gif;*.bmp|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>请首先选择一个 HTML 内容的文件!</source>
        <translation>Please choose an HTML content file first.</translation>
    </message>
</context>
<context>
    <name>editor::BarsPage</name>
    <message>
        <source>控制栏</source>
        <translation>Bars</translation>
    </message>
    <message>
        <source>显示主菜单</source>
        <translation>Show the main menu</translation>
    </message>
    <message>
        <source>显示工具栏</source>
        <translation>Show the toolbar</translation>
    </message>
    <message>
        <source>显示搜索栏</source>
        <translation>Show the search bar</translation>
    </message>
    <message>
        <source>显示状态栏</source>
        <translation>Show the status bar</translation>
    </message>
    <message>
        <source>工具栏按钮</source>
        <translation>Toolbar Buttons</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>文本大小</source>
        <translation>Text Size</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>书签</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>禁用</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hidden</translation>
    </message>
</context>
<context>
    <name>editor::CompileCommand</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>请首先打开一个方案。</source>
        <translation>Please open a project first.</translation>
    </message>
    <message>
        <source> 已经存在，覆盖它吗？</source>
        <translation> already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>确认覆盖</source>
        <translation>Confirm Overwrite</translation>
    </message>
    <message>
        <source>分析方案文件失败!</source>
        <translation>Cannot read the project file.</translation>
    </message>
    <message>
        <source>编译成功完成。现在打开它吗？</source>
        <translation>The eBook was compiled. Do you want to open it now?</translation>
    </message>
    <message>
        <source>编译完成</source>
        <translation>Compiled</translation>
    </message>
</context>
<context>
    <name>editor::CompilerOptionsPage</name>
    <message>
        <source>eBook 输出文件夹</source>
        <translation>eBook output folder</translation>
    </message>
    <message>
        <source>eBook 文件名</source>
        <translation>eBook file name</translation>
    </message>
    <message>
        <source>不要为你的 eBook 文件设置扩展名。eBook 文件扩展名是通过你的编译器设置自动生成的。</source>
        <translation>Do not give your eBook file an extension: it is added from your compiler options.</translation>
    </message>
    <message>
        <source>压缩选项</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>最快压缩速度</source>
        <translation>Fastest compression</translation>
    </message>
    <message>
        <source>最好压缩比率</source>
        <translation>Best compression</translation>
    </message>
    <message>
        <source>输出选项</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>创建自解压 eBook ( .EXE eBook )。</source>
        <translation>Make a self-executing eBook (an .EXE eBook)</translation>
    </message>
    <message>
        <source>选择一个文件夹作为 EBook 编译输出文件夹</source>
        <translation>Choose the folder the eBook is compiled into</translation>
    </message>
</context>
<context>
    <name>editor::EpubCommand</name>
    <message>
        <source>请首先打开一个方案。</source>
        <translation>Please open a project first.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source> 已经存在，覆盖它吗？</source>
        <translation> already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>确认覆盖</source>
        <translation>Confirm Overwrite</translation>
    </message>
    <message>
        <source>正在导出 EPUB...</source>
        <translation>Exporting EPUB...</translation>
    </message>
    <message>
        <source> 已导出。</source>
        <translation> exported.</translation>
    </message>
    <message>
        <source>另有 %1 条说明。</source>
        <translation>%1 more notes.</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Exported</translation>
    </message>
</context>
<context>
    <name>editor::FilesPage</name>
    <message>
        <source>eBook 源文件夹</source>
        <translation>eBook source folder</translation>
    </message>
    <message>
        <source>开始页</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>从源文件列表中拖放文件到开始页编辑框来快速设置开始页。</source>
        <translation>Drag a file from the source file list onto the start page field to make it the start page.</translation>
    </message>
    <message>
        <source>向上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>eBook 源文件</source>
        <translation>eBook source files</translation>
    </message>
    <message>
        <source>eBook 源文件夹:    %1 不存在!</source>
        <translation>eBook source folder:    %1 does not exist!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>请选择你的 eBook 源目录</source>
        <translation>Please choose the source folder of your eBook</translation>
    </message>
    <message>
        <source>请首先选择一个 eBook 源目录。</source>
        <translation>Please choose an eBook source folder first.</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source> 是一个无效的目录!</source>
        <translation> is not a valid folder!</translation>
    </message>
    <message>
        <source>HTML 文件  (*.htm, *.html)|*.htm;*.html|所有文件  (*.*)|*.*</source>
        <translation>HTML files (*.htm, *.html)|*.htm;*.html|All files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>editor::FontsPage</name>
    <message>
        <source>添加...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>内嵌字体</source>
        <translation>Embedded Fonts</translation>
    </message>
    <message>
        <source>eBook 查看器使用你的样式表所带的字体：把字体文件放在 eBook 源文件夹中，并在样式表中用 @font-face 引用它们。</source>
        <translation>The eBook reader uses the fonts your style sheets bring: put the font files in the eBook source folder and refer to them with @font-face in your style sheets.</translation>
    </message>
</context>
<context>
    <name>editor::GenerateDialog</name>
    <message>
        <source>从标题生成</source>
        <translation>Generate from Headings</translation>
    </message>
    <message>
        <source>从文件夹生成</source>
        <translation>Generate from Folders</translation>
    </message>
    <message>
        <source>例如 genindex* _sources/**</source>
        <translation>for example genindex* _sources/**</translation>
    </message>
    <message>
        <source>排除的页</source>
        <translation>Pages left out</translation>
    </message>
    <message>
        <source>阅读顺序</source>
        <translation>Reading order</translation>
    </message>
    <message>
        <source>开始页，然后是它链接的页，依次类推</source>
        <translation>The start page, then the pages it links to, and so on</translation>
    </message>
    <message>
        <source>自然顺序</source>
        <translation>Natural order</translation>
    </message>
    <message>
        <source>开始页，然后按文件夹和文件名的自然顺序</source>
        <translation>The start page, then folders and file names in natural order</translation>
    </message>
    <message>
        <source>页的顺序</source>
        <translation>Page order</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>标题级别</source>
        <translation>Heading levels</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>editor::IconPage</name>
    <message>
        <source>自定义你的 eBook 图标</source>
        <translation>Use a custom icon for your eBook</translation>
    </message>
    <message>
        <source>图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*</source>
        <translation>Icon files (*.ico)|*.ico|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>图标文件</source>
        <translation>Icon file</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>Icon Preview</translation>
    </message>
    <message>
        <source>支持图标 (.ico) 包括: 32x32 16 色，32x32 256 色， 32x32 真彩色。图标文件必须位于你的 eBook 源文件夹中。</source>
        <translation>Supported icons (.ico): 32x32 with 16 colours, 256 colours or true colour. The icon file must be in your eBook source folder.</translation>
    </message>
</context>
<context>
    <name>editor::LinkReport</name>
    <message>
        <source>链接报告</source>
        <translation>Link Report</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>重新检查(&amp;R)</source>
        <translation>&amp;Check Again</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正在检查链接...</source>
        <translation>Checking the links...</translation>
    </message>
    <message>
        <source>正在检查，检查结束后可以重新检查。</source>
        <translation>Checking; you can check again when it is done.</translation>
    </message>
    <message>
        <source>正在检查链接... %1/%2</source>
        <translation>Checking the links... %1/%2</translation>
    </message>
    <message>
        <source>%1 个错误，%2 个警告，%3 个提示，共 %4 个文件（%5 个页面）</source>
        <translation>%1 errors, %2 warnings, %3 notes in %4 files (%5 pages)</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>方案设置</source>
        <translation>Project settings</translation>
    </message>
    <message>
        <source>没有发现问题。</source>
        <translation>No problems found.</translation>
    </message>
    <message>
        <source>无法检查：%1</source>
        <translation>Cannot check: %1</translation>
    </message>
    <message>
        <source>预览 - %1</source>
        <translation>Preview - %1</translation>
    </message>
</context>
<context>
    <name>editor::LogoPage</name>
    <message>
        <source>自定义标识图像显示在 eBook 查看器的版权上面。</source>
        <translation>Show a custom logo above the copyright in the eBook reader.</translation>
    </message>
    <message>
        <source>图形文件      (*.jpg, *.gif, *.bmp, *.ico, *.wmf)|*.jpg;*.gif;*.bmp;*.ico;*.wmf|所有文件  (*.*)|*.*</source>
        <translation>Picture files (*.jpg, *.gif, *.bmp, *.ico, *.wmf)|*.jpg;*.gif;*.bmp;*.ico;*.wmf|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>图像文件:</source>
        <translation>Picture file:</translation>
    </message>
    <message>
        <source>网址</source>
        <translation>Web address</translation>
    </message>
    <message>
        <source>工具提示</source>
        <translation>Tooltip</translation>
    </message>
    <message>
        <source>标识预览</source>
        <translation>Logo Preview</translation>
    </message>
    <message>
        <source>标识图像大小必须是 28x28。大图像将被剪成 28x28，显示在 eBook 查看器的版权上面。</source>
        <translation>The logo must be 28x28 pixels. Larger pictures are cut to 28x28 and shown above the copyright in the eBook reader.</translation>
    </message>
</context>
<context>
    <name>editor::NavigationPane</name>
    <message>
        <source>方案定义</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>方案详细信息</source>
        <translation>Project Details</translation>
    </message>
    <message>
        <source>编译程序选项</source>
        <translation>Compiler Options</translation>
    </message>
    <message>
        <source>eBook 定义</source>
        <translation>eBook</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>eBook 图标</source>
        <translation>eBook Icon</translation>
    </message>
    <message>
        <source>内容目录</source>
        <translation>Table of Contents</translation>
    </message>
    <message>
        <source>闪屏</source>
        <translation>Splash Screen</translation>
    </message>
    <message>
        <source>用户界面</source>
        <translation>User Interface</translation>
    </message>
    <message>
        <source>窗体大小与风格</source>
        <translation>Window Size and Style</translation>
    </message>
    <message>
        <source>eBook 查看器</source>
        <translation>eBook Reader</translation>
    </message>
    <message>
        <source>关于对话框</source>
        <translation>About Dialog</translation>
    </message>
    <message>
        <source>eBook 标识</source>
        <translation>eBook Logo</translation>
    </message>
</context>
<context>
    <name>editor::PageSet</name>
    <message>
        <source>方案详细信息</source>
        <translation>Project Details</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>内容目录</source>
        <translation>Table of Contents</translation>
    </message>
    <message>
        <source>eBook 查看器</source>
        <translation>eBook Reader</translation>
    </message>
    <message>
        <source>编译程序选项</source>
        <translation>Compiler Options</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>E-Book 图标</source>
        <translation>eBook Icon</translation>
    </message>
    <message>
        <source>闪屏</source>
        <translation>Splash Screen</translation>
    </message>
    <message>
        <source>标识</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>窗体大小与风格</source>
        <translation>Window Size and Style</translation>
    </message>
    <message>
        <source>关于对话框</source>
        <translation>About Dialog</translation>
    </message>
</context>
<context>
    <name>editor::PageWidgets</name>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>浏览文件夹</source>
        <translation>Browse for Folder</translation>
    </message>
</context>
<context>
    <name>editor::ProjectDetailsPage</name>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>复制 eBook ID 到剪贴板</source>
        <translation>Copy the eBook ID to the clipboard</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>版权</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>其他信息</source>
        <translation>Other information</translation>
    </message>
    <message>
        <source>你真的想更改 eBook ID 吗？</source>
        <translation>Do you really want to change the eBook ID?</translation>
    </message>
    <message>
        <source>更改 eBook ID</source>
        <translation>Change eBook ID</translation>
    </message>
</context>
<context>
    <name>editor::ProjectFileGuard</name>
    <message>
        <source>方案文件 </source>
        <translation>The project file </translation>
    </message>
    <message>
        <source> 在打开或上次保存之后已被其他程序更改。
保存将覆盖这些更改，你想保存吗？</source>
        <translation> has been changed by another program since it was opened or last saved.
Saving will overwrite those changes. Do you want to save?</translation>
    </message>
</context>
<context>
    <name>editor::SettingsPage</name>
    <message>
        <source>请首先指定 eBook 源目录!</source>
        <translation>Please choose the eBook source folder first!</translation>
    </message>
    <message>
        <source>eBook 源目录错误</source>
        <translation>eBook Source Folder Error</translation>
    </message>
</context>
<context>
    <name>editor::SourceFileModel</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>修改日期</source>
        <translation>Date Modified</translation>
    </message>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 文件</source>
        <translation>%1 File</translation>
    </message>
</context>
<context>
    <name>editor::SplashPage</name>
    <message>
        <source>启动时显示闪屏</source>
        <translation>Show a splash screen at start-up</translation>
    </message>
    <message>
        <source>图形文件      (*.jpg, *.gif, *.bmp, *.wmf)|*.jpg;*.gif;*.bmp;*.wmf|所有文件  (*.*)|*.*</source>
        <translation>Picture files (*.jpg, *.gif, *.bmp, *.wmf)|*.jpg;*.gif;*.bmp;*.wmf|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>闪屏图像</source>
        <translation>Splash picture</translation>
    </message>
    <message>
        <source>秒后</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>延迟时间</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>当单击鼠标按钮时关闭</source>
        <translation>Close when a mouse button is clicked</translation>
    </message>
    <message>
        <source>当按任意键时关闭</source>
        <translation>Close when any key is pressed</translation>
    </message>
    <message>
        <source>闪屏预览</source>
        <translation>Splash Preview</translation>
    </message>
    <message>
        <source>支持图像格式: JPG, GIF, BMP, WMF.</source>
        <translation>Supported picture formats: JPG, GIF, BMP, WMF.</translation>
    </message>
</context>
<context>
    <name>editor::StoreDialogs</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>editor::TFormCompilingProgress</name>
    <message>
        <source>正在编译 EBook...</source>
        <translation>Compiling the eBook...</translation>
    </message>
    <message>
        <source>eBook 正在编译处理中...</source>
        <translation>The eBook is being compiled...</translation>
    </message>
    <message>
        <source> 单击[取消]按钮停止。</source>
        <translation> Click Cancel to stop.</translation>
    </message>
    <message>
        <source>编译:</source>
        <translation>Compiling:</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>你真的想取消正在编译的 eBook 吗？</source>
        <translation>Do you really want to cancel compiling the eBook?</translation>
    </message>
    <message>
        <source>C取消 eBook 编译吗？</source>
        <translation>Cancel compiling the eBook?</translation>
    </message>
    <message>
        <source>正在检查链接...</source>
        <translation>Checking the links...</translation>
    </message>
    <message>
        <source>链接未检查：%1</source>
        <translation>Links not checked: %1</translation>
    </message>
    <message>
        <source>没有失效的链接</source>
        <translation>No broken links</translation>
    </message>
    <message>
        <source>%1 个失效的链接 — 详见 qbc check</source>
        <translation>%1 broken links — see qbc check</translation>
    </message>
</context>
<context>
    <name>editor::TFormMain</name>
    <message>
        <source>新建空 eBook...</source>
        <translation>New Empty eBook...</translation>
    </message>
    <message>
        <source>新建 eBook 向导...</source>
        <translation>New eBook Wizard...</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>编译(&amp;C)...</source>
        <translation>&amp;Compile...</translation>
    </message>
    <message>
        <source>默认方案(&amp;D)...</source>
        <translation>&amp;Default Project...</translation>
    </message>
    <message>
        <source>任务列表</source>
        <translation>Task List</translation>
    </message>
    <message>
        <source>运行编译的 eBook</source>
        <translation>Run the Compiled eBook</translation>
    </message>
    <message>
        <source>导出 EPUB...</source>
        <translation>Export EPUB...</translation>
    </message>
    <message>
        <source>扫描目标文件夹</source>
        <translation>Show the Output Folder</translation>
    </message>
    <message>
        <source>选项...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>内容(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>编译</source>
        <translation>Compile</translation>
    </message>
    <message>
        <source>打开 eBook</source>
        <translation>Open eBook</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>方案(&amp;P)</source>
        <translation>&amp;Project</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source> 不存在!</source>
        <translation> does not exist!</translation>
    </message>
    <message>
        <source>当前更改没有保存，你想创建一个新方案吗？</source>
        <translation>The changes have not been saved. Do you want to create a new project anyway?</translation>
    </message>
    <message>
        <source>新建方案</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>你的方案已经更改。你想保存更改吗？</source>
        <translation>Your project has changed. Do you want to save the changes?</translation>
    </message>
    <message>
        <source>保存方案</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>保存 eBook 方案文件</source>
        <translation>Save the eBook Project File</translation>
    </message>
    <message>
        <source>eBook 方案文件 (*.qbj)|*.qbj|所有文件 (*.*)|*.*</source>
        <translation>eBook project files (*.qbj)|*.qbj|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>保存方案失败!</source>
        <translation>Cannot save the project!</translation>
    </message>
    <message>
        <source>方案文件不能保存到 eBook 源目录。</source>
        <translation>The project file cannot be saved in the eBook source folder.</translation>
    </message>
    <message>
        <source>请更改目录并重试!</source>
        <translation>Please choose another folder and try again!</translation>
    </message>
    <message>
        <source>eBook 输出目录不能设置到源目录。</source>
        <translation>The eBook output folder cannot be the source folder.</translation>
    </message>
    <message>
        <source>请更改 eBook 输出目录并重试!</source>
        <translation>Please choose another eBook output folder and try again!</translation>
    </message>
    <message>
        <source> 不存在，请编译你的 eBook 并重试!</source>
        <translation> does not exist. Please compile your eBook and try again!</translation>
    </message>
    <message>
        <source>文件夹 </source>
        <translation>The folder </translation>
    </message>
    <message>
        <source> 不存在。</source>
        <translation> does not exist.</translation>
    </message>
    <message>
        <source>找不到帮助程序 </source>
        <translation>Cannot find the help program </translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>无法启动帮助程序 </source>
        <translation>Cannot start the help program </translation>
    </message>
    <message>
        <source>检测到发生异常错误。你想在退出前保存方案数据吗？</source>
        <translation>An unexpected error occurred. Do you want to save the project before the program ends?</translation>
    </message>
    <message>
        <source>临界错误</source>
        <translation>Critical Error</translation>
    </message>
    <message>
        <source>你的 eBook 设置已经更改，你想在退出前保存它吗？</source>
        <translation>Your eBook settings have changed. Do you want to save them before you exit?</translation>
    </message>
    <message>
        <source>退出确认</source>
        <translation>Confirm Exit</translation>
    </message>
    <message>
        <source>eBook 没有标题：请在“方案详细信息”页填写。</source>
        <translation>The eBook has no title: enter it on the Project Details page.</translation>
    </message>
    <message>
        <source>没有 eBook 输出文件夹：请在“编译程序选项”页选择。</source>
        <translation>No eBook output folder: choose it on the Compiler Options page.</translation>
    </message>
    <message>
        <source>没有 eBook 文件名：请在“编译程序选项”页填写。</source>
        <translation>No eBook file name: enter it on the Compiler Options page.</translation>
    </message>
    <message>
        <source>eBook 源文件夹不存在：请在“文件”页选择。</source>
        <translation>The eBook source folder does not exist: choose it on the Files page.</translation>
    </message>
    <message>
        <source>开始页不存在：请在“文件”页选择。</source>
        <translation>The start page does not exist: choose it on the Files page.</translation>
    </message>
    <message>
        <source>自定义的关于对话框缺少内容文件、宽度或高度：请在“关于对话框”页填写。</source>
        <translation>The custom about dialog lacks its content file, width or height: enter them on the About Dialog page.</translation>
    </message>
    <message>
        <source>没有未保存的更改。</source>
        <translation>There are no unsaved changes.</translation>
    </message>
    <message>
        <source>没有可以撤销的编辑。</source>
        <translation>There is no edit to undo.</translation>
    </message>
    <message>
        <source>没有可以重做的编辑。</source>
        <translation>There is no edit to redo.</translation>
    </message>
    <message>
        <source>不能编译：</source>
        <translation>Cannot compile: </translation>
    </message>
    <message>
        <source>还没有 eBook 文件：请在“编译程序选项”页设置输出文件夹和文件名。</source>
        <translation>No eBook file yet: set the output folder and file name on the Compiler Options page.</translation>
    </message>
    <message>
        <source>还没有编译的 eBook：%1 不存在。</source>
        <translation>No compiled eBook yet: %1 does not exist.</translation>
    </message>
</context>
<context>
    <name>editor::TFormOptions</name>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <source>创建一个空 eBook 方案</source>
        <translation>Create an empty eBook project</translation>
    </message>
    <message>
        <source>使用 eBook 向导创建一个 eBook</source>
        <translation>Create an eBook with the eBook Wizard</translation>
    </message>
    <message>
        <source>载入上次打开的 eBook 方案</source>
        <translation>Open the eBook project opened last</translation>
    </message>
</context>
<context>
    <name>editor::TFormProjectDefaultSetting</name>
    <message>
        <source>方案默认设置</source>
        <translation>Project Defaults</translation>
    </message>
    <message>
        <source>作者信息</source>
        <translation>Author Information</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>版权</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>编译程序选项</source>
        <translation>Compiler Options</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>最快压缩速度</source>
        <translation>Fastest compression</translation>
    </message>
    <message>
        <source>最好压缩比率</source>
        <translation>Best compression</translation>
    </message>
    <message>
        <source>创建自解压 eBook</source>
        <translation>Make a self-executing eBook</translation>
    </message>
    <message>
        <source>目标目录</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>浏览文件夹</source>
        <translation>Browse for Folder</translation>
    </message>
</context>
<context>
    <name>editor::TFormSplash</name>
    <message>
        <source>电子书制作工具</source>
        <translation>eBook Making Tool</translation>
    </message>
</context>
<context>
    <name>editor::TFormTaskList</name>
    <message>
        <source>任务列表</source>
        <translation>Task List</translation>
    </message>
    <message>
        <source>eBook 特征</source>
        <translation>eBook Features</translation>
    </message>
    <message>
        <source>基本 eBook</source>
        <translation>Basic eBook</translation>
    </message>
    <message>
        <source>显示内容索引</source>
        <translation>Show the table of contents</translation>
    </message>
    <message>
        <source>自定义 eBook 图标</source>
        <translation>Custom eBook icon</translation>
    </message>
    <message>
        <source>自定义 eBook 标识</source>
        <translation>Custom eBook logo</translation>
    </message>
    <message>
        <source>显示闪屏</source>
        <translation>Show a splash screen</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>没有什么问题了，你现在可以编译你的 eBook。</source>
        <translation>Everything is in order: you can compile your eBook now.</translation>
    </message>
    <message>
        <source>选择任务列表项目获得更多信息。</source>
        <translation>Select a task for more information.</translation>
    </message>
    <message>
        <source>单击[开始]做选定的任务项目。</source>
        <translation>Click Start to do the selected task.</translation>
    </message>
    <message>
        <source>显示你编辑的内容目录</source>
        <translation>Show the table of contents you edited</translation>
    </message>
    <message>
        <source>链接报告</source>
        <translation>Link Report</translation>
    </message>
</context>
<context>
    <name>editor::TaskList</name>
    <message>
        <source>设置方案标题</source>
        <translation>Set the project title</translation>
    </message>
    <message>
        <source>选择 eBook 输出目标文件夹</source>
        <translation>Choose the eBook output folder</translation>
    </message>
    <message>
        <source>输入 eBook 文件名称</source>
        <translation>Enter the eBook file name</translation>
    </message>
    <message>
        <source>选择 eBook 的来源文件夹</source>
        <translation>Choose the eBook source folder</translation>
    </message>
    <message>
        <source>eBook 的来源文件夹无效</source>
        <translation>The eBook source folder is not valid</translation>
    </message>
    <message>
        <source>选择 eBook 的起始页面</source>
        <translation>Choose the eBook start page</translation>
    </message>
    <message>
        <source>eBook 的起始页面无效</source>
        <translation>The eBook start page is not valid</translation>
    </message>
    <message>
        <source>请选择关于对话框的内容文件</source>
        <translation>Choose the content file of the about dialog</translation>
    </message>
    <message>
        <source>设置关于对话框宽度</source>
        <translation>Set the width of the about dialog</translation>
    </message>
    <message>
        <source>设置关于对话框高度</source>
        <translation>Set the height of the about dialog</translation>
    </message>
    <message>
        <source>允许定制 eBook 图标</source>
        <translation>Allow a custom eBook icon</translation>
    </message>
    <message>
        <source>为你的 eBook 选择图标</source>
        <translation>Choose an icon for your eBook</translation>
    </message>
    <message>
        <source>指定的 eBook 图标文件无效</source>
        <translation>The eBook icon file is not valid</translation>
    </message>
    <message>
        <source>允许定制 eBook 的标识图案</source>
        <translation>Allow a custom eBook logo</translation>
    </message>
    <message>
        <source>为你的 eBook 选择标识图案</source>
        <translation>Choose a logo for your eBook</translation>
    </message>
    <message>
        <source>选择的标识图案文件事无效的</source>
        <translation>The logo file is not valid</translation>
    </message>
    <message>
        <source>允许启动时显示启动图象</source>
        <translation>Allow a splash screen at start-up</translation>
    </message>
    <message>
        <source>选择 eBook 的启动屏幕图象</source>
        <translation>Choose the splash picture of your eBook</translation>
    </message>
    <message>
        <source>指定的启动屏幕图象文件无效</source>
        <translation>The splash picture file is not valid</translation>
    </message>
    <message>
        <source>允许 TOC 并编辑你自己的目录</source>
        <translation>Allow a table of contents and edit your own</translation>
    </message>
</context>
<context>
    <name>editor::TocPage</name>
    <message>
        <source>显示/隐藏 eBook 源文件</source>
        <translation>Show or hide the eBook source files</translation>
    </message>
    <message>
        <source>隐藏左面板</source>
        <translation>Hide the left panel</translation>
    </message>
    <message>
        <source>插入同级页</source>
        <translation>Insert Page</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>插入子页</source>
        <translation>Insert Child Page</translation>
    </message>
    <message>
        <source>插入一个当前选定页的子页</source>
        <translation>Insert a child page of the selected page</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>重命名选定页</source>
        <translation>Rename the selected page</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除选定页</source>
        <translation>Delete the selected page</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>移到顶部</source>
        <translation>Move to Top</translation>
    </message>
    <message>
        <source>移到底部</source>
        <translation>Move to Bottom</translation>
    </message>
    <message>
        <source>降级</source>
        <translation>Demote</translation>
    </message>
    <message>
        <source>把选定页移入上一同级页，作为它的最后一个子页</source>
        <translation>Move the selected page into the page before it, as its last child</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Promote</translation>
    </message>
    <message>
        <source>把选定页移出它的父页，放在父页之后</source>
        <translation>Move the selected page out of its parent, after the parent</translation>
    </message>
    <message>
        <source>添加选定文件</source>
        <translation>Add Selected Files</translation>
    </message>
    <message>
        <source>把 eBook 源文件中选定的文件添加到选定页之后</source>
        <translation>Add the files selected in the eBook source files after the selected page</translation>
    </message>
    <message>
        <source>添加文件夹</source>
        <translation>Add Folder</translation>
    </message>
    <message>
        <source>把 eBook 源文件中选定的文件夹添加到选定页的同级末尾</source>
        <translation>Add the folder selected in the eBook source files at the end of the selected page&apos;s level</translation>
    </message>
    <message>
        <source>替换选定页</source>
        <translation>Replace Selected Page</translation>
    </message>
    <message>
        <source>用 eBook 源文件中选定的文件替换选定页的标题和链接</source>
        <translation>Replace the title and link of the selected page with the file selected in the eBook source files</translation>
    </message>
    <message>
        <source>展开全部</source>
        <translation>Expand All</translation>
    </message>
    <message>
        <source>展开所有页</source>
        <translation>Expand every page</translation>
    </message>
    <message>
        <source>折叠全部</source>
        <translation>Collapse All</translation>
    </message>
    <message>
        <source>折叠所有页</source>
        <translation>Collapse every page</translation>
    </message>
    <message>
        <source>按文件排序</source>
        <translation>Sort by File</translation>
    </message>
    <message>
        <source>把选定页的子页按文件的自然顺序排序</source>
        <translation>Sort the children of the selected page by file, in natural order</translation>
    </message>
    <message>
        <source>按标题排序</source>
        <translation>Sort by Title</translation>
    </message>
    <message>
        <source>把选定页的子页按标题排序</source>
        <translation>Sort the children of the selected page by title</translation>
    </message>
    <message>
        <source>从文件夹生成</source>
        <translation>Generate from Folders</translation>
    </message>
    <message>
        <source>按 eBook 源文件夹生成目录，作为选定页的子页</source>
        <translation>Make a table from the eBook source folder, as children of the selected page</translation>
    </message>
    <message>
        <source>从标题生成</source>
        <translation>Generate from Headings</translation>
    </message>
    <message>
        <source>按各页的标题生成目录，作为选定页的子页</source>
        <translation>Make a table from the pages&apos; headings, as children of the selected page</translation>
    </message>
    <message>
        <source>允许内容索引</source>
        <translation>Enable the table of contents</translation>
    </message>
    <message>
        <source>显示 eBook 源文件夹</source>
        <translation>Show the eBook source folder</translation>
    </message>
    <message>
        <source>自定义目录索引</source>
        <translation>Custom table of contents</translation>
    </message>
    <message>
        <source>在启动时显示目录索引</source>
        <translation>Show the table of contents at start-up</translation>
    </message>
    <message>
        <source>eBook 文件</source>
        <translation>eBook files</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>展开、折叠、排序和生成目录</source>
        <translation>Expand, collapse, sort and generate the table</translation>
    </message>
    <message>
        <source> 页链接 </source>
        <translation> Page link </translation>
    </message>
    <message>
        <source>页链接</source>
        <translation>Page link</translation>
    </message>
    <message>
        <source>内容目录</source>
        <translation>Table of Contents</translation>
    </message>
    <message>
        <source>你真的想删除所有项目吗？</source>
        <translation>Do you really want to delete all the entries?</translation>
    </message>
    <message>
        <source>删除确认</source>
        <translation>Confirm Delete</translation>
    </message>
    <message>
        <source>请首先指定 eBook 源目录!</source>
        <translation>Please choose the eBook source folder first!</translation>
    </message>
    <message>
        <source>eBook 源目录错误</source>
        <translation>eBook Source Folder Error</translation>
    </message>
    <message>
        <source>TOC 项目链接必须位于 eBook 源文件夹中!</source>
        <translation>The link of a table entry must be in the eBook source folder!</translation>
    </message>
    <message>
        <source>TOC 项目必须位于 eBook 源文件夹中!</source>
        <translation>A table entry must be in the eBook source folder!</translation>
    </message>
    <message>
        <source>新建页</source>
        <translation>New Page</translation>
    </message>
    <message>
        <source>以下页无法读取，在目录中以文件名为标题：</source>
        <translation>These pages could not be read; the table captions them with their file names:</translation>
    </message>
    <message>
        <source>另有 %1 页。</source>
        <translation>%1 more pages.</translation>
    </message>
    <message>
        <source>没有选定页。</source>
        <translation>No page is selected.</translation>
    </message>
    <message>
        <source>选定页已经在最上面。</source>
        <translation>The selected pages are already at the top.</translation>
    </message>
    <message>
        <source>选定页已经在最下面。</source>
        <translation>The selected pages are already at the bottom.</translation>
    </message>
    <message>
        <source>选定页前面没有同级页。</source>
        <translation>No page on the same level comes before the selected pages.</translation>
    </message>
    <message>
        <source>选定页已经在最高一级。</source>
        <translation>The selected pages are already on the top level.</translation>
    </message>
    <message>
        <source>没有在 eBook 源文件中选定文件。</source>
        <translation>No file is selected among the eBook files.</translation>
    </message>
    <message>
        <source>没有在 eBook 源文件中选定文件夹。</source>
        <translation>No folder is selected among the eBook files.</translation>
    </message>
    <message>
        <source>目录是空的。</source>
        <translation>The table of contents is empty.</translation>
    </message>
    <message>
        <source>选定页的子页少于两个。</source>
        <translation>The selected page has fewer than two children.</translation>
    </message>
    <message>
        <source>顶层的页少于两个。</source>
        <translation>The top level has fewer than two pages.</translation>
    </message>
    <message>
        <source>eBook 源文件夹不存在：请在“文件”页选择。</source>
        <translation>The eBook source folder does not exist: choose it on the Files page.</translation>
    </message>
    <message>
        <source>目录索引已关闭：请勾选“允许内容索引”。</source>
        <translation>The table of contents is off: tick “Enable the table of contents”.</translation>
    </message>
</context>
<context>
    <name>editor::WindowSizeStylePage</name>
    <message>
        <source>窗口大小</source>
        <translation>Window Size</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>自定义宽度</source>
        <translation>Custom width</translation>
    </message>
    <message>
        <source>自定义高度</source>
        <translation>Custom height</translation>
    </message>
    <message>
        <source>窗口位置</source>
        <translation>Window Position</translation>
    </message>
    <message>
        <source>屏幕中心</source>
        <translation>Screen centre</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>顶部对齐</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>边框样式</source>
        <translation>Border Style</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>淡</source>
        <translation>Thin</translation>
    </message>
    <message>
        <source>大小表格</source>
        <translation>Sizeable</translation>
    </message>
    <message>
        <source>工具窗口</source>
        <translation>Tool window</translation>
    </message>
    <message>
        <source>大小表格工具窗口</source>
        <translation>Sizeable tool window</translation>
    </message>
    <message>
        <source>边框图标</source>
        <translation>Border Icons</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>窗体风格预览</source>
        <translation>Window Style Preview</translation>
    </message>
</context>
</TS>
