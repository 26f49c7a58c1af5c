<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>wizard::FinishPage</name>
    <message>
        <source>单击[完成]关闭向导窗口。</source>
        <translation>Click Finish to close the wizard.</translation>
    </message>
    <message>
        <source>你可以通过在主工具栏上的编译按钮来编译这个 eBook 了。</source>
        <translation>You can now compile the eBook with the Compile button on the main toolbar.</translation>
    </message>
    <message>
        <source>Quillbind 向导 - 完成!</source>
        <translation>Quillbind Wizard - Done</translation>
    </message>
    <message>
        <source>你已经准备好编译你的 eBook 了!</source>
        <translation>Your eBook is ready to compile.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>&lt;&lt; 返回</source>
        <translation>&lt;&lt; Back</translation>
    </message>
</context>
<context>
    <name>wizard::OutputPage</name>
    <message>
        <source>eBook 文件名:</source>
        <translation>eBook file name:</translation>
    </message>
    <message>
        <source>选择输出文件夹:</source>
        <translation>Output folder:</translation>
    </message>
    <message>
        <source>浏览(&amp;O)</source>
        <translation>Br&amp;owse...</translation>
    </message>
    <message>
        <source>创建自解压 eBook (生成一个 .EXE 文件)。</source>
        <translation>Make a self-executing eBook (an .EXE file)</translation>
    </message>
    <message>
        <source>Quillbind 向导 - 步骤 4/4</source>
        <translation>Quillbind Wizard - Step 4 of 4</translation>
    </message>
    <message>
        <source>eBook 输出文件名</source>
        <translation>eBook File Name</translation>
    </message>
    <message>
        <source>为你的 eBook 设置文件名。</source>
        <translation>Choose the file name of your eBook.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请为你的 eBook 输入文件名。</source>
        <translation>Please enter a file name for your eBook.</translation>
    </message>
    <message>
        <source>eBook 文件名</source>
        <translation>eBook File Name</translation>
    </message>
    <message>
        <source>请选择一个输出文件夹。</source>
        <translation>Please choose an output folder.</translation>
    </message>
    <message>
        <source>输出文件夹</source>
        <translation>Output Folder</translation>
    </message>
    <message>
        <source>%1 是一个无效的目录</source>
        <translation>%1 is not a valid folder.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>选择 eBook 输出文件夹</source>
        <translation>Choose the eBook&apos;s Output Folder</translation>
    </message>
</context>
<context>
    <name>wizard::SourceFolderPage</name>
    <message>
        <source>选择 eBook 源文件文件夹:</source>
        <translation>Folder of the eBook&apos;s source files:</translation>
    </message>
    <message>
        <source>浏览(&amp;O)...</source>
        <translation>Br&amp;owse...</translation>
    </message>
    <message>
        <source>Quillbind 向导 - 步骤 1/4</source>
        <translation>Quillbind Wizard - Step 1 of 4</translation>
    </message>
    <message>
        <source>选择 eBook 源文件文件夹</source>
        <translation>Choose the eBook&apos;s Source Folder</translation>
    </message>
    <message>
        <source>浏览你的 eBook 源文件所在的文件夹。</source>
        <translation>Browse to the folder that holds your eBook&apos;s source files.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 是一个无效目录名。</source>
        <translation>%1 is not a valid folder name.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>wizard::StartPagePage</name>
    <message>
        <source>选择开始页(&amp;S):</source>
        <translation>&amp;Start page:</translation>
    </message>
    <message>
        <source>浏览(&amp;W)...</source>
        <translation>Bro&amp;wse...</translation>
    </message>
    <message>
        <source>Quillbind 向导 - 步骤 3/4</source>
        <translation>Quillbind Wizard - Step 3 of 4</translation>
    </message>
    <message>
        <source>eBook 开始页</source>
        <translation>eBook Start Page</translation>
    </message>
    <message>
        <source>选择打开 eBook 时的首页。</source>
        <translation>Choose the page the eBook opens at.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请选择打开 eBook 时的首页!</source>
        <translation>Please choose the page the eBook opens at.</translation>
    </message>
    <message>
        <source>%1 不是完整路径。开始页必须位于你的 eBook 目录里!</source>
        <translation>%1 is not a full path. The start page must be inside your eBook&apos;s folder.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>HTML 文件  (*.htm, *.html)|*.htm; *.html|所有文件  (*.*)|*.*</source>
        <translation>HTML files (*.htm, *.html)|*.htm; *.html|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>开始页必须位于你的 eBook 目录里!</source>
        <translation>The start page must be inside your eBook&apos;s folder.</translation>
    </message>
</context>
<context>
    <name>wizard::TitlePage</name>
    <message>
        <source>输入 eBook 标题:</source>
        <translation>eBook title:</translation>
    </message>
    <message>
        <source>为这个 eBook 选择一个图标文件 (可选):</source>
        <translation>Icon file for this eBook (optional):</translation>
    </message>
    <message>
        <source>浏览(&amp;S)</source>
        <translation>Brow&amp;se...</translation>
    </message>
    <message>
        <source>显示闪屏窗口。(运行 GIF, JPEG, BMP 和 WMF 格式)</source>
        <translation>Show a splash window (a GIF, JPEG, BMP or WMF picture)</translation>
    </message>
    <message>
        <source>图像文件(&amp;F):</source>
        <translation>Picture &amp;File...</translation>
    </message>
    <message>
        <source>Quillbind 向导 - 步骤 2/4</source>
        <translation>Quillbind Wizard - Step 2 of 4</translation>
    </message>
    <message>
        <source>eBook 标题</source>
        <translation>eBook Title</translation>
    </message>
    <message>
        <source>输入你的 eBook 标题。</source>
        <translation>Enter the title of your eBook.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>图标文件   (*.ico)|*.ico|所有文件  (*.*)|*.*</source>
        <translation>Icon files (*.ico)|*.ico|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>GIF 文件  (*.gif)|*.gif|JPEG 文件  (*.jpg)|*.jpg|位图文件     (*.bmp)|*.bmp|WMF 文件  (*.wmf)|*.wmf|所有文件  (*.*)|*.*</source>
        <translation>GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg|Bitmap files (*.bmp)|*.bmp|WMF files (*.wmf)|*.wmf|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>闪屏图像文件必须位于你的 eBook 源目录里!</source>
        <translation>The splash picture must be inside your eBook&apos;s source folder.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>闪屏图像文件</source>
        <translation>Splash picture file</translation>
    </message>
</context>
<context>
    <name>wizard::WelcomePage</name>
    <message>
        <source>开始进行 eBook 创建，单击[下一步]。</source>
        <translation>To start making your eBook, click Next.</translation>
    </message>
    <message>
        <source>终止该向导，单击[取消]。</source>
        <translation>To leave the wizard, click Cancel.</translation>
    </message>
    <message>
        <source>Quillbind 向导 - 欢迎使用</source>
        <translation>Quillbind Wizard - Welcome</translation>
    </message>
    <message>
        <source>欢迎使用 Quillbind 向导</source>
        <translation>Welcome to the Quillbind Wizard</translation>
    </message>
    <message>
        <source>该向导将帮助你一步一步的创建你的 eBook。</source>
        <translation>This wizard helps you make your eBook step by step.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>wizard::WizardFrame</name>
    <message>
        <source>Quillbind 向导</source>
        <translation>Quillbind Wizard</translation>
    </message>
    <message>
        <source>&lt;&lt; 返回(&amp;B)</source>
        <translation>&lt;&lt; &amp;Back</translation>
    </message>
    <message>
        <source>下一步 &gt;&gt;</source>
        <translation>Next &gt;&gt;</translation>
    </message>
    <message>
        <source>完成(&amp;F)</source>
        <translation>&amp;Finish</translation>
    </message>
</context>
<context>
    <name>wizard::WizardPage</name>
    <message>
        <source>下一步&gt;&gt;</source>
        <translation>Next &gt;&gt;</translation>
    </message>
</context>
</TS>
