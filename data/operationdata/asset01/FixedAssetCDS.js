// Answer script of the new-card question: the fields of the card added last,
// in the card's order, the date as "yyyy-MM-dd".
var fields = ['FixedAssetCardNo', 'FixedAssetNo', 'FixedAssetName', 'FixedAssetKind', 'UserMode', 'Increase',
              'OriginalValue', 'DateAdded', 'UseSector', 'DEC', 'DM', 'WorkTime'];
var values = [];

FixedAssetCDS.Last();
for (var k = 0; k < fields.length; ++k) {
    var field = FixedAssetCDS.FieldByName(fields[k]);
    if (fields[k] == 'DateAdded')
        values.push(field.IsNull ? '' : DateToStr(field.AsDateTime));
    else
        values.push(Trim(field.AsString));
}
answerstr = values.join(',');
