/**
* From : Zelm-Curvano
* created on 16/12/2026
*
* Données provenant de (formes) : /data/bellows_lines/cam.txt
* Données provenant de (liaisons) : /data/pct_files/cam.pct
* Données provenant de bordures de largeur : 2
*
*  1 y=0* x + 0	 : main
*  2 y=0.0175* x + 10.5	 : main
*  3 y=0* x + 20	 : secondary
*  4 y=0.2131474* x + 29.97869	 : main
*
* longueur lignes principales et leurs bordures
*
*  1 length = 100	 ; main
*  1 length = 100	 ; border 1
*  1 length = 100	 ; border 2
*  2 length = 100.015311327816	 ; main
*  2 length = 100.015311327816	 ; border 1
*  2 length = 100.015311327816	 ; border 2
*  2 length = 100.015311327816	 ; median
*  4 length = 51.3276728480846	 ; main
*  4 length = 51.3276728480846	 ; border 1
*  4 length = 51.3276728480846	 ; border 2
*  4 length = 51.3276728480846	 ; median
*
* longueur lignes secondaires
*
*  3 length = 100	 ; secondary
*
*/

addLayer('signature','black','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('signature');
addSimpleText("from Zelm-Curvano 6 : 16/12/2026 ; cam-1",0.0,-5.0,3.0,0.0,'standard',RS.VAlignTop,RS.HAlignLeft,false,false);



addLayer('edges','blue','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('edges');

addLine(0,0,100,0);
addLine(0,10.5,100,12.25);
addLine(0,20,100,20);
addLine(0.1,30,50.3,40.7);

addLayer('borders','black','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('borders');
addLine(0,9.5,100,11.25);
addLine(0,12,100,13.75);
addLine(0,5.5,100,7.25);
addLine(0.1,29,50.3,39.7);
addLine(0.1,31.5,50.3,42.2);
addLine(0.1,25,50.3,35.7);

addLayer('liens','green','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('liens');
addLine(50,11.375,25.2,35.35);

addLayer('sommet','green','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('sommet');
addLine(75,1.5,75,10.8125);
addLine(71.9999998807907,1.5,77.9999971389771,10.8649999499321);

addLayer('creux','green','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('creux');
addLine(30.0000011920929,0,80.0000011920929,11.9000000208616);
addLine(31.4999997615814,0,81.4999997615814,11.9262499958277);

addLayer('diagonals','darkgray','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('diagonals');
addLine(75,1.5,72,1.5);
addLine(72,1.5,30.0000019073486,0);
addLine(75,10.8125,78,10.8649997711182);
addLine(78,10.8649997711182,80,11.8999996185303);
