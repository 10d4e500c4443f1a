// Answer script of the report question report01: from the description of the
// statement's answer area, the cash (B3), the receivables (B4), the total's
// formula (B5) and the total's font size, as "B3,B4,B5,size of B5". A cell
// left empty gives an empty value.
var content = '';
SheetContentCDS.First();
if (!SheetContentCDS.Eof)
    content = SheetContentCDS.FieldByName('Content').AsString;

// Each filled cell reads "<ref>:<text> 字体名称:<font> 字体大小:<size>,".
var cells = {};
var pattern = /([A-Z]+[0-9]+):(.*?) 字体名称:(.*?) 字体大小:(-?[0-9]+),/g;
var match;
while ((match = pattern.exec(content)) !== null)
    cells[match[1]] = {text: match[2], size: match[4]};

function textOf(ref) {
    return cells[ref] ? cells[ref].text : '';
}

answerstr = [textOf('B3'), textOf('B4'), textOf('B5'), cells.B5 ? cells.B5.size : ''].join(',');
