// Answer script of the reduction question: every asset with a reduction, in
// the list's order, as "number：way date"; "无" when none was reduced.
var reduced = [];

FixedAssetCDS1.First();
while (!FixedAssetCDS1.Eof) {
    var way = Trim(FixedAssetCDS1.FieldByName('ReduceWay').AsString);
    var date = FixedAssetCDS1.FieldByName('DateReduce');
    if (way != '' || !date.IsNull)
        reduced.push(Trim(FixedAssetCDS1.FieldByName('FixedAssetNo').AsString) + '：' + way + ' ' +
                     (date.IsNull ? '' : DateToStr(date.AsDateTime)));
    FixedAssetCDS1.Next();
}
answerstr = reduced.length ? reduced.join(',') : '无';
