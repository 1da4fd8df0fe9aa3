/**
* From : Zelm-Curvano
* created on 16/12/2026
*
* Données provenant de (formes) : ROOT/other_lines/fixture.txt
* Données provenant de (liaisons) : ROOT/pct_files/links.pct
* Données provenant de bordures de largeur : 0
*
*  1 y=0* x + 0	 : main
*  2 y=1* x + 10	 : secondary
*  3 y=2* x + 20	 : secondary
*
* longueur lignes principales et leurs bordures
*
*  1 length = 10	 ; main
*
* longueur lignes secondaires
*
*  2 length = 14.1421356201172	 ; secondary
*  3 length = 22.3606796264648	 ; secondary
*
*/

addLayer('signature','black','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('signature');
addSimpleText("from Zelm-Curvano 6 : 16/12/2026 ; test",0.0,-5.0,3.0,0.0,'standard',RS.VAlignTop,RS.HAlignLeft,false,false);



addLayer('edges','blue','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('edges');

addLine(0,0,10,0);
addLine(0,10,10,20);
addLine(0,20,10,40);

addLayer('nomatch','green','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('nomatch');
addLine(5,0,5,15);
addLine(4.00000005960464,0,6.00000023841858,16.0000002384186);

addLayer('<0.35','green','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('<0.35');
addLine(3.00000011920929,0,3.00000011920929,13.0000001192093);
addLine(2.00000002980232,12.0000000298023,2.00000002980232,24.0000000596046);
